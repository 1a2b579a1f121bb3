/*
 * Owns a widget tree, takes it through layout, update and drawing, and turns pointer input into
 * calls on its widgets. Input arrives in view pixels and is converted to reference units with the
 * scale and offset that SetViewSize derives. A pointer holds a slot from down to up, with a press
 * target and a drag target that may be different widgets; once a drag starts, the press is
 * cancelled. The slots keep raw widget pointers, which Forget clears.
 */
#include "engine/ui/UiCanvas.h"

#include <algorithm>

namespace eng {

UiCanvas::UiCanvas() : _root(std::make_unique<Widget>()) {
  _root->Name = "Root";
  _root->SetCanvas(this);
  SetViewSize(_viewWidth, _viewHeight);
}

// The root is destroyed first, so that whatever the widgets do to the canvas on their way out
// still finds the other members alive.
UiCanvas::~UiCanvas() { _root.reset(); }

void UiCanvas::SetViewSize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  _viewWidth = width;
  _viewHeight = height;
  float w = static_cast<float>(width), h = static_cast<float>(height);
  // The smaller ratio makes the whole reference area fit, and the spare room is split evenly. A
  // view 1.2 times the reference width and 1.5 times its height gets scale 1.2, with the extra
  // height shared above and below.
  _scale = std::min(w / kReferenceWidth, h / kReferenceHeight);
  _offset = {(w - kReferenceWidth * _scale) * 0.5f, (h - kReferenceHeight * _scale) * 0.5f};
}

void UiCanvas::SetUiScale(float scale) { _uiScale = std::clamp(scale, 0.25f, 4.f); }

UiRect UiCanvas::VisibleRect() const {
  Vec2 a = ViewToReference({0, 0});
  Vec2 b = ViewToReference({static_cast<float>(_viewWidth), static_cast<float>(_viewHeight)});
  return UiRect::FromMinMax(a, b);
}

void UiCanvas::Layout() {
  // The interface scale lays the pages out on a screen 1/scale as large, then scales that
  // about the centre onto the visible one: anchored widgets keep to their edges.
  _root->AnchorMin = _root->AnchorMax = {0, 0};
  _root->Pivot = {0.5f, 0.5f};
  UiRect visible = VisibleRect();
  _root->Position = visible.Size() * 0.5f;
  // With a scale of 2 the root is laid out at half the visible size and doubled about its centre,
  // so it still covers the same rectangle.
  _root->SizeDelta = visible.Size() / _uiScale;
  _root->Scale = _uiScale;
  _root->LayoutTree({visible.X, visible.Y, 0, 0}, 1, {});
}

void UiCanvas::Update(float unscaledDelta) {
  Layout();
  _root->UpdateTree(std::max(0.f, unscaledDelta));
  Layout();  // what the updates moved (a pressed button's scale) shows this frame
}

void UiCanvas::Step(Scene& scene, FramePhase phase) {
  (void)phase;
  Update(scene.Time().UnscaledDeltaTime());
}

void UiCanvas::Draw(DrawList& list) {
  Layout();
  // The last argument is the size of one view pixel in reference units: 0.5 at a scale of 2.
  _painter.Begin(list, SortOrder, 1.f / _scale);
  _root->DrawTree(_painter);
  _painter.End();
}

Widget* UiCanvas::Raycast(Vec2 referencePosition) { return _root->RaycastTree(referencePosition); }

UiCanvas::Pointer* UiCanvas::Find(std::int64_t id) {
  for (Pointer& p : _pointers)
    if (p.IsDown && p.Id == id) return &p;
  return nullptr;
}

bool UiCanvas::IsPointerOwned(std::int64_t id) const {
  for (const Pointer& p : _pointers)
    if (p.IsDown && p.Id == id) return true;
  return false;
}

PointerEvent UiCanvas::MakeEvent(const Pointer& p, Vec2 delta) const {
  PointerEvent e;
  e.Pointer = p.Id;
  e.Position = p.Position;
  e.PressPosition = p.PressPosition;
  e.Delta = delta;
  e.IsInside = p.IsInside;
  return e;
}

// Climbs from the topmost hit, so touching a child of the target still counts as inside it.
bool UiCanvas::IsInside(const Pointer& p, Widget* target) {
  if (!target || !target->IsActiveInHierarchy()) return false;
  for (Widget* w = Raycast(p.Position); w; w = w->Parent())
    if (w == target) return true;
  return false;
}

bool UiCanvas::PointerDown(std::int64_t id, Vec2 viewPosition) {
  if (Pointer* stale = Find(id)) Release(*stale, true);  // a lost up event: start over
  Layout();
  Vec2 at = ViewToReference(viewPosition);
  Widget* hit = Raycast(at);
  if (!hit) return false;
  auto slot =
      std::find_if(_pointers.begin(), _pointers.end(), [](const Pointer& p) { return !p.IsDown; });
  if (slot == _pointers.end()) return true;  // more fingers than we track: still ours, ignored
  Pointer& p = *slot;
  p = Pointer{};
  p.IsDown = true;
  p.Id = id;
  p.Position = p.PressPosition = at;
  // Each role goes to the nearest ancestor that accepts it, so a button can hold the press while
  // the scroll view around it holds the drag.
  for (Widget* w = hit; w && !(p.Press && p.Drag); w = w->Parent()) {
    if (!p.Press && w->HandlesPress()) p.Press = w;
    if (!p.Drag && w->HandlesDrag()) p.Drag = w;
  }
  if (p.Press) {
    p.IsInside = true;
    // A widget that refuses the press loses only that role; the slot and any drag target stay.
    if (!p.Press->OnPointerDown(MakeEvent(p, {}))) {
      p.Press = nullptr;
      p.IsInside = false;
    }
  }
  return true;
}

bool UiCanvas::PointerMove(std::int64_t id, Vec2 viewPosition) {
  Pointer* p = Find(id);
  if (!p) return false;
  Vec2 at = ViewToReference(viewPosition);
  Vec2 delta = at - p->Position;
  p->Position = at;
  // Distance is measured from the press point, so slow movement adds up. OnDragBegin is asked
  // last, and a refusal is offered again on the next move.
  if (!p->IsDragging && p->Drag && Vec2::Distance(at, p->PressPosition) >= DragThreshold &&
      p->Drag->IsActiveInHierarchy() && p->Drag->OnDragBegin(MakeEvent(*p, delta))) {
    p->IsDragging = true;
    if (p->Press) {  // the drag wins: the press ends without a click
      PointerEvent e = MakeEvent(*p, delta);
      e.IsCancelled = true;
      Widget* press = p->Press;
      // Cleared before the call, so a handler that comes back into the canvas finds no press to
      // end a second time.
      p->Press = nullptr;
      press->OnPointerUp(e);
    }
  }
  if (p->IsDragging) {
    if (p->Drag) p->Drag->OnDrag(MakeEvent(*p, delta));
    return true;
  }
  if (p->Press) {
    bool inside = IsInside(*p, p->Press);
    if (inside != p->IsInside) {
      p->IsInside = inside;
      p->Press->OnPointerInside(MakeEvent(*p, delta));
    }
  }
  return true;
}

bool UiCanvas::PointerUp(std::int64_t id) {
  Pointer* p = Find(id);
  if (!p) return false;
  Release(*p, false);
  return true;
}

void UiCanvas::Release(Pointer& p, bool isCancelled) {
  // The slot is copied and freed before any handler runs, so a handler that cancels all pointers
  // cannot release this one again.
  Pointer was = p;
  p = Pointer{};
  if (was.IsDragging) {
    if (was.Drag) was.Drag->OnDragEnd(MakeEvent(was, {}));
    return;
  }
  if (!was.Press) return;
  Widget* press = was.Press;
  // Inside means the release point still reaches the widget: nothing opened over it since.
  bool isClick = !isCancelled && IsInside(was, press);
  PointerEvent e = MakeEvent(was, {});
  // Letting go outside the widget is reported as cancelled too, not just a forced release.
  e.IsCancelled = !isClick;
  press->OnPointerUp(e);
  // The up handler may have let go of the widget (a page hidden on release): check again.
  if (isClick && press->IsActiveInHierarchy()) press->OnPointerClick(e);
}

void UiCanvas::CancelPointers() {
  for (Pointer& p : _pointers)
    if (p.IsDown) Release(p, true);
}

void UiCanvas::Forget(Widget& widget) {
  for (Pointer& p : _pointers) {
    if (p.Press == &widget) p.Press = nullptr;
    if (p.Drag == &widget) p.Drag = nullptr;
  }
}

bool UiCanvas::Scroll(Vec2 viewPosition, Vec2 amount) {
  Layout();
  // The wheel goes to the nearest drag-handling widget, and one that returns false passes it on to
  // its ancestors.
  for (Widget* w = Raycast(ViewToReference(viewPosition)); w; w = w->Parent())
    if (w->HandlesDrag() && w->OnScroll(amount)) return true;
  return false;
}

bool UiCanvas::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        SetViewSize(event.window.data1, event.window.data2);
      return false;
    case SDL_MOUSEWHEEL: {
      // SDL can synthesise mouse events from touches; those carry this id and are skipped.
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return false;
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      // SDL reverses the signs when the direction is flipped, so -1 restores them. One notch up
      // then gives a vertical amount of -WheelStep.
      float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
      // Wheel up shows what is above: the view scrolls towards the start.
      Vec2 amount{event.wheel.preciseX * flip * WheelStep,
                  -event.wheel.preciseY * flip * WheelStep};
      return Scroll({float(x), float(y)}, amount);
    }
    default:
      // Presses, drags and releases by mouse and finger.
      return PointerInput::Send(event, _viewWidth, _viewHeight, *this);
  }
}

}  // namespace eng
