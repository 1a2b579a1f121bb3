#include "game/ui/MyScroll1.h"

#include <algorithm>
#include <cmath>

namespace torvik {

MyScroll1::MyScroll1() {
  Name = "MyScroll1";
  IsRaycastTarget = true;
  _container = &Add<eng::Widget>();
  _container->Name = "Container";
  _container->Place({0.5f, 0.5f}, {0, 0}, {0, 0});
}

void MyScroll1::InitItem() {
  Items.clear();
  for (std::size_t i = 0; i < _container->ChildCount(); ++i) {
    eng::Widget& item = _container->Child(i);
    item.AnchorMin = item.AnchorMax = {0.5f, 0.5f};
    item.Pivot = {0.5f, 0.5f};
    item.Position = {Spacing * static_cast<float>(i), 0};
    Items.push_back(&item);
  }
  CurIndex = std::clamp(CurIndex, 0, std::max(0, static_cast<int>(Items.size()) - 1));
}

float MyScroll1::OffsetOf(int index) const {
  return (_container->Position.x + Spacing * static_cast<float>(index)) / Spacing;
}

int MyScroll1::NearestIndex() const {
  if (Items.empty()) return 0;
  const int nearest = static_cast<int>(std::lround(-_container->Position.x / Spacing));
  return std::clamp(nearest, 0, static_cast<int>(Items.size()) - 1);
}

void MyScroll1::FocusIndex(int index) {
  if (Items.empty()) return;
  CurIndex = std::clamp(index, 0, static_cast<int>(Items.size()) - 1);
  _isScrolling = true;
}

void MyScroll1::Step(int direction) {
  const int last = static_cast<int>(Items.size()) - 1;
  if (direction > 0 && CurIndex < last) FocusIndex(CurIndex + 1);
  if (direction < 0 && CurIndex > 0) FocusIndex(CurIndex - 1);
}

void MyScroll1::Press() {
  // A press stops a moving row on the item nearest the centre.
  if (_isScrolling) CurIndex = NearestIndex();
  _distance = 0;
}

bool MyScroll1::OnPointerDown(const eng::PointerEvent& e) {
  (void)e;
  Press();
  return true;
}

bool MyScroll1::OnDragBegin(const eng::PointerEvent& e) {
  // Only a sideways drag moves the row.
  const eng::Vec2 d = e.Position - e.PressPosition;
  if (std::abs(d.x) < std::abs(d.y) * 0.5f) return false;
  Press();
  _isDragging = true;
  _dragVelocity = 0;
  _dragSeconds = 0;
  // The way to the threshold counts too; this event's own move comes with OnDrag.
  _distance = ToLocalDelta(d - e.Delta).x / kDragUnit;
  return true;
}

void MyScroll1::OnDrag(const eng::PointerEvent& e) {
  const float dx = ToLocalDelta(e.Delta).x;
  _distance += dx / kDragUnit;
  // The flick's speed, from the last moments of the drag.
  const float dt = std::max(_dragSeconds, 1.f / 120.f);
  _dragVelocity = _dragVelocity * 0.5f + (dx / dt) * 0.5f;
  _dragSeconds = 0;
}

void MyScroll1::OnDragEnd(const eng::PointerEvent& e) {
  (void)e;
  _isDragging = false;
  // A flick carries the row on by one more item per kFlingSpeed of speed, towards where the
  // finger threw it; a drag that stopped before letting go is no flick.
  if (_dragSeconds < 0.1f) {
    const int extra = static_cast<int>(std::abs(_dragVelocity) / kFlingSpeed);
    for (int i = 0; i < extra; ++i) Step(_dragVelocity < 0 ? 1 : -1);
  }
  _dragVelocity = 0;
}

void MyScroll1::OnUpdate(float dt) {
  if (_isDragging) _dragSeconds += dt;
  if (std::abs(_distance) > _distanceToChange) {
    // Dragged to the left: the next item comes to the centre.
    Step(_distance < 0 ? 1 : -1);
    _distance /= MoveSpeed2;
  }
  if (!_isScrolling || Items.empty()) return;
  const float target = -Items[static_cast<std::size_t>(CurIndex)]->Position.x;
  const float remaining = target - _container->Position.x;
  CurSpeed = std::abs(remaining);
  // Fast from afar, easing into place: the speed is a floor plus the distance still to go.
  const float move = (MoveSpeed * 10 + CurSpeed * 9) * dt;
  if (CurSpeed <= 0.5f || move >= CurSpeed) {
    _container->Position.x = target;
    _isScrolling = false;
  } else {
    _container->Position.x += remaining > 0 ? move : -move;
  }
  if (UseRealIndex) RealIndex = NearestIndex();
  OnChange.Invoke();
}

}  // namespace torvik
