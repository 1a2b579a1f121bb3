/*
 * Places on-screen buttons and a floating stick in the view, tracks the pointers on them and
 * reports the result once per tick. Layout turns reference units into pixels; PointerDown gives a
 * pointer its grip, which it keeps until PointerUp, and PointerMove acts only through that grip.
 * Contribute reads the pressed buttons, the taps noted in _struck and the stick.
 */
#include "engine/input/TouchControls.h"

#include <algorithm>
#include <cmath>

namespace eng {

TouchControls::TouchControls(TouchLayout layout) : _layout(std::move(layout)) {
  // _buttons, _struck and _layout.Buttons share one index, so their sizes must stay equal.
  _buttons.resize(_layout.Buttons.size());
  _struck.assign(_layout.Buttons.size(), false);
  Layout();
}

void TouchControls::SetViewSize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  _viewWidth = width;
  _viewHeight = height;
  Layout();
}

void TouchControls::Layout() {
  float w = static_cast<float>(_viewWidth), h = static_cast<float>(_viewHeight);
  // The smaller ratio is used so that the controls fit in both directions.
  _scale = std::min(w / TouchLayout::kReferenceWidth, h / TouchLayout::kReferenceHeight);
  for (std::size_t i = 0; i < _buttons.size(); ++i) {
    const TouchButtonLayout& b = _layout.Buttons[i];
    _buttons[i].Button = b.Button;
    // Buttons keep their scaled distance from the right and bottom edges: one 100 units from the
    // right edge at scale 0.5 sits 50 pixels from it, however wide the view is.
    _buttons[i].Center = {w - (TouchLayout::kReferenceWidth - b.Center.x) * _scale,
                          h - (TouchLayout::kReferenceHeight - b.Center.y) * _scale};
    _buttons[i].Radius = b.Radius * _scale;
  }
  // Clamped to the view height so that the region's height cannot go negative.
  float top = std::min(_layout.StickTopMargin * _scale, h);
  _stick.Region = {0, top, w * 0.5f, h - top};
  _stick.Radius = _layout.StickRadius * _scale;
  _restCenter = {_layout.StickRestCenter.x * _scale,
                 h - (TouchLayout::kReferenceHeight - _layout.StickRestCenter.y) * _scale};
  // A stick in use keeps its base, since the finger's offset is measured from there.
  if (!_stick.IsActive) _stick.Base = _stick.Knob = _restCenter;
}

void TouchControls::Hide() {
  _isVisible = false;
  ReleaseAll();
}

void TouchControls::ReleaseAll() {
  for (Pointer& p : _pointers) p = Pointer{};
  for (std::size_t i = 0; i < _buttons.size(); ++i) {
    _buttons[i].IsPressed = false;
    _struck[i] = false;
  }
  _stick.IsActive = false;
  _stick.Base = _stick.Knob = _restCenter;
}

Vec2 TouchControls::StickValue() const {
  if (!_stick.IsActive || _stick.Radius <= 0) return {};
  Vec2 offset = (_stick.Knob - _stick.Base) / _stick.Radius;
  offset.y = -offset.y;  // screen y grows downwards, the stick's y grows upwards
  float length = offset.Length();
  float dead = _layout.StickDeadZone;
  if (length <= dead || length <= 0.f) return {};
  // Rescales so that output rises from 0 at the edge of the dead zone to 1 at full radius. With a
  // dead zone of 0.2, a length of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5; dividing by length keeps only
  // the direction of offset.
  return offset * ((std::min(length, 1.f) - dead) / (1.f - dead) / length);
}

TouchControls::Pointer* TouchControls::FindPointer(std::int64_t id) {
  for (Pointer& p : _pointers)
    if (p.IsDown && p.Id == id) return &p;
  return nullptr;
}

// Two fingers may rest on one button, so it stays pressed until no pointer grips it.
void TouchControls::RefreshButton(int index) {
  bool held = false;
  for (const Pointer& p : _pointers)
    held = held || (p.IsDown && p.Holds == Grip::Button && p.ButtonIndex == index);
  _buttons[index].IsPressed = held;
}

bool TouchControls::PointerDown(std::int64_t id, Vec2 position) {
  if (!_isVisible) return false;
  if (FindPointer(id)) PointerUp(id);  // a lost up event: start over
  Pointer* slot = nullptr;
  for (Pointer& p : _pointers)
    if (!p.IsDown) {
      slot = &p;
      break;
    }
  if (!slot) return false;

  // The nearest button whose (slightly enlarged) circle holds the point.
  int best = -1;
  float bestDistance = 0;
  for (std::size_t i = 0; i < _buttons.size(); ++i) {
    float d = Vec2::Distance(position, _buttons[i].Center);
    // Enlarged circles can overlap; the nearest centre wins, and on an exact tie the lower index.
    if (d <= _buttons[i].Radius * _layout.ButtonHitSlop && (best < 0 || d < bestDistance)) {
      best = static_cast<int>(i);
      bestDistance = d;
    }
  }
  *slot = Pointer{true, id, Grip::None, -1};
  if (best >= 0) {
    slot->Holds = Grip::Button;
    slot->ButtonIndex = best;
    // Remembers the press until the next Contribute, even if the finger lifts before then.
    _struck[best] = true;
    _buttons[best].IsPressed = true;
    return true;
  }
  // Buttons were tested first, so they win inside the stick's region. A second finger cannot take
  // a stick already in use.
  if (!_stick.IsActive && _stick.Region.Contains(position)) {
    slot->Holds = Grip::Stick;
    _stick.IsActive = true;
    _stick.Base = _stick.Knob = position;
    return true;
  }
  return false;  // tracked anyway, so that this finger never takes over something later
}

bool TouchControls::PointerMove(std::int64_t id, Vec2 position) {
  Pointer* p = FindPointer(id);
  if (!p || p->Holds == Grip::None) return false;
  if (p->Holds == Grip::Stick) {
    Vec2 offset = position - _stick.Base;
    float length = offset.Length();
    // Keeps the direction and limits the reach: with radius 50, an offset of length 80 is scaled
    // by 0.625.
    if (length > _stick.Radius && length > 0.f) offset = offset * (_stick.Radius / length);
    _stick.Knob = _stick.Base + offset;
  }
  return true;
}

bool TouchControls::PointerUp(std::int64_t id) {
  Pointer* p = FindPointer(id);
  if (!p) return false;
  // The slot is copied and cleared first, because RefreshButton would otherwise still count this
  // pointer as holding the button.
  Pointer was = *p;
  *p = Pointer{};
  if (was.Holds == Grip::Button) RefreshButton(was.ButtonIndex);
  if (was.Holds == Grip::Stick) {
    _stick.IsActive = false;
    _stick.Base = _stick.Knob = _restCenter;
  }
  return was.Holds != Grip::None;
}

bool TouchControls::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        SetViewSize(event.window.data1, event.window.data2);
      return false;
    default:
      return PointerInput::Send(event, _viewWidth, _viewHeight, *this);
  }
}

void TouchControls::Contribute(InputFrame& frame) {
  // Nothing is left pending by this early return: Hide has cleared the presses and PointerDown
  // refuses new ones while hidden.
  if (!_isVisible) return;
  for (std::size_t i = 0; i < _buttons.size(); ++i) {
    if (_buttons[i].IsPressed || _struck[i]) frame.HoldButton(_buttons[i].Button);
    _struck[i] = false;
  }
  if (_stick.IsActive) {
    Vec2 v = StickValue();
    frame.OfferAxis(_layout.StickX, v.x);
    frame.OfferAxis(_layout.StickY, v.y);
  }
}

}  // namespace eng
