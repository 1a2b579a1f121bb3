/*
 * Runs the widget tree as recursive passes from a widget to its children; the layout, update, draw
 * and raycast passes all skip inactive children. Layout turns the parent's rectangle into
 * _localRect, _hitRect and _rect, which drawing and raycasts then read, so it has to run before
 * them. Children are drawn in order and raycast in reverse, so what is painted last is hit first.
 */
#include "engine/ui/Widget.h"

#include <algorithm>

#include "engine/ui/UiCanvas.h"

namespace eng {

Widget::Widget() = default;

// The derived part is already gone here, so virtual calls made by Forget reach only Widget's
// versions. The children still exist; they die with _children after this body, each making its own
// call.
Widget::~Widget() {
  if (_canvas) _canvas->Forget(*this);
}

Widget& Widget::Place(Vec2 anchor, Vec2 position, Vec2 size) {
  AnchorMin = AnchorMax = Pivot = anchor;
  Position = position;
  SizeDelta = size;
  return *this;
}

Widget& Widget::Stretch(float left, float top, float right, float bottom) {
  AnchorMin = {0, 0};
  AnchorMax = {1, 1};
  Pivot = {0.5f, 0.5f};
  // Unequal margins move the centre by half their difference: left 30 and right 10 give Position.x
  // 10 and SizeDelta.x -40, so a parent 200 wide yields a widget from 30 to 190.
  Position = {(left - right) * 0.5f, (top - bottom) * 0.5f};
  SizeDelta = {-(left + right), -(top + bottom)};
  return *this;
}

bool Widget::IsActiveInHierarchy() const {
  for (const Widget* w = this; w; w = w->_parent)
    if (!w->_isActive) return false;
  return true;
}

bool Widget::IsGroupInteractable() const {
  for (const Widget* w = this; w; w = w->_parent)
    if (!w->AllowsInteraction()) return false;
  return true;
}

void Widget::Adopt(std::unique_ptr<Widget> child) {
  child->_parent = this;
  // Recurses, so a child that already has children brings its whole subtree onto the canvas.
  child->SetCanvas(_canvas);
  _children.push_back(std::move(child));
}

void Widget::SetCanvas(UiCanvas* canvas) {
  _canvas = canvas;
  for (auto& c : _children) c->SetCanvas(canvas);
}

void Widget::Remove(Widget& child) {
  auto it = std::find_if(_children.begin(), _children.end(),
                         [&](const std::unique_ptr<Widget>& c) { return c.get() == &child; });
  if (it == _children.end()) return;
  // Taken out of the vector before it is destroyed, so code run by the destructor finds neither
  // the child nor an emptied slot in the list. The caller's reference dangles afterwards.
  std::unique_ptr<Widget> doomed = std::move(*it);
  _children.erase(it);
  doomed.reset();
}

Widget* Widget::Find(std::string_view name) {
  if (Name == name) return this;
  for (auto& c : _children)
    if (Widget* w = c->Find(name)) return w;
  return nullptr;
}

void Widget::LayoutTree(const UiRect& parentLocal, float parentScale, Vec2 parentOffset) {
  OnPrepareLayout();
  const Vec2 a0{parentLocal.X + parentLocal.W * AnchorMin.x,
                parentLocal.Y + parentLocal.H * AnchorMin.y};
  const Vec2 a1{parentLocal.X + parentLocal.W * AnchorMax.x,
                parentLocal.Y + parentLocal.H * AnchorMax.y};
  // Margins larger than the parent give size 0 instead of a negative one.
  const Vec2 size{std::max(0.f, a1.x - a0.x + SizeDelta.x),
                  std::max(0.f, a1.y - a0.y + SizeDelta.y)};
  const Vec2 pivot{a0.x + (a1.x - a0.x) * Pivot.x + Position.x,
                   a0.y + (a1.y - a0.y) * Pivot.y + Position.y};
  _localRect = {pivot.x - size.x * Pivot.x, pivot.y - size.y * Pivot.y, size.x, size.y};
  // Leaves out the widget's own Scale, so animating that scale does not change the area that takes
  // pointers.
  _hitRect = {_localRect.X * parentScale + parentOffset.x,
              _localRect.Y * parentScale + parentOffset.y, size.x * parentScale,
              size.y * parentScale};

  // Own scale about the pivot, on top of the parent's mapping.
  _worldScale = parentScale * Scale;
  // Chosen so the pivot stays put on screen: with parent scale 1, no parent offset, pivot 100 and
  // Scale 2 the offset is -100, so 100 maps to 100 and 110 to 120.
  const Vec2 offset = pivot * parentScale + parentOffset - pivot * _worldScale;
  _rect = {_localRect.X * _worldScale + offset.x, _localRect.Y * _worldScale + offset.y,
           size.x * _worldScale, size.y * _worldScale};

  OnArrangeChildren();
  for (auto& c : _children)
    if (c->_isActive) c->LayoutTree(_localRect, _worldScale, offset);
}

void Widget::UpdateTree(float dt) {
  if (!_isActive) return;
  OnUpdate(dt);
  // By index: an update may add widgets (a toast line appends one).
  for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->UpdateTree(dt);
}

void Widget::DrawTree(UiPainter& painter) {
  if (!_isActive) return;
  Color multiply = Color::White();
  float saturation = 1;
  SubtreeTint(multiply, saturation);
  // Must return before PushTint, or the push would have no matching pop.
  if (multiply.a <= 0.001f) return;
  painter.PushTint(multiply, saturation);
  OnDraw(painter);
  const bool clips = ClipsChildren();
  // Pushed after OnDraw and popped before OnDrawOver, so the clip holds for the children only.
  if (clips) painter.PushClip(_rect);
  for (auto& c : _children) c->DrawTree(painter);
  if (clips) painter.PopClip();
  OnDrawOver(painter);
  painter.PopTint();
}

Widget* Widget::RaycastTree(Vec2 p) {
  // Not blocking raycasts shuts out the whole subtree, while a false IsRaycastTarget excludes only
  // this widget.
  if (!_isActive || !BlocksRaycasts()) return nullptr;
  if (ClipsChildren() && !_rect.Contains(p)) return nullptr;
  for (auto it = _children.rbegin(); it != _children.rend(); ++it)
    if (Widget* hit = (*it)->RaycastTree(p)) return hit;
  return IsRaycastTarget && HitsSelf(p) ? this : nullptr;
}

}  // namespace eng
