/*
 * Moves a content widget behind a fixed view by drag, fling, wheel or snap. `_offset` is the
 * distance scrolled, 0 at the start and MaxOffset at the end, and OnArrangeChildren applies it
 * negated as the content's position. A drag sets it directly while OnUpdate measures the speed;
 * after release OnUpdate moves it, by a spring towards a snap target or by a fling that springs
 * back from beyond an end. `_velocity` belongs to the fling, `_springVelocity` to the springs.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

float Axis(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float& AxisRef(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Past an end, the content moves less the further it is pulled, never more than one view.
float RubberBand(float overshoot, float viewSize) {
  if (viewSize <= 0) return 0;
  // In a view of 550, a pull of 1000 past the end gives 1000 * 0.55 / 550 = 1, so the content
  // moves (1 - 1/2) * 550 = 275.
  return (1 - 1 / (std::abs(overshoot) * 0.55f / viewSize + 1)) * viewSize *
         (overshoot < 0 ? -1.f : 1.f);
}

// A critically damped approach of `target`; keeps its own velocity.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  // Stands in for exp(-x): at x = 1 it is 1 / 2.715, about 0.368. It stays between 0 and 1 for a
  // large x too, so a long frame cannot make the spring blow up.
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // True when the result has passed to the far side of the target, seen from where this step
  // began.
  if ((target - current > 0) == (result > target)) {  // never overshoot
    result = target;
    velocity = 0;
  }
  return result;
}

}  // namespace

ScrollView::ScrollView() {
  IsRaycastTarget = true;
  _content = &Add<Widget>();
  InitContent();
}

void ScrollView::InitContent() {
  _content->Name = "Content";
  _content->AnchorMin = _content->AnchorMax = _content->Pivot = {0, 0};
}

// An axis that is switched off, or whose content fits the view, has a range of 0. Content of 1200
// in a view of 500 can scroll 700.
Vec2 ScrollView::MaxOffset() const {
  Vec2 view = LocalRect().Size();
  Vec2 content = _content ? _content->LocalRect().Size() : Vec2{};
  return {IsHorizontal ? std::max(0.f, content.x - view.x) : 0.f,
          IsVertical ? std::max(0.f, content.y - view.y) : 0.f};
}

// Jumps at once and drops any fling, spring or snap, so that nothing carries the offset away
// afterwards.
void ScrollView::SetOffset(Vec2 offset) {
  Vec2 max = MaxOffset();
  _offset = {Clamp(offset.x, 0, max.x), Clamp(offset.y, 0, max.y)};
  _velocity = _springVelocity = {};
  _hasSnapTarget = false;
}

bool ScrollView::IsMoving() const {
  if (IsDragging() || _hasSnapTarget) return true;
  Vec2 max = MaxOffset();
  // Beyond an end counts as moving even at zero speed, because the spring will still pull the
  // content back.
  bool outside = _offset.x < 0 || _offset.y < 0 || _offset.x > max.x || _offset.y > max.y;
  return outside || _velocity != Vec2{};
}

void ScrollView::OnArrangeChildren() {
  if (!_content) return;
  _content->AnchorMin = _content->AnchorMax = _content->Pivot = {0, 0};
  _content->Position = {IsHorizontal ? -_offset.x : 0.f, IsVertical ? -_offset.y : 0.f};
}

bool ScrollView::OnDragBegin(const PointerEvent& e) {
  if (IsDragging()) return false;  // one finger scrolls; a second one is ignored
  // Only a drag mostly along a scrolling axis takes over (a sideways swipe stays a press).
  Vec2 d = e.Position - e.PressPosition;
  // Half of the sideways movement is enough: in a vertical view (20, 10) starts a scroll and (30,
  // 10) does not.
  bool along = (IsHorizontal && std::abs(d.x) >= std::abs(d.y) * 0.5f) ||
               (IsVertical && std::abs(d.y) >= std::abs(d.x) * 0.5f);
  if (!along) return false;
  _dragPointer = e.Pointer;
  // From where the finger went down, so the content stays under it (no lag of the threshold).
  _dragStartPointer = e.PressPosition;
  _stillSeconds = 0;
  _dragStartOffset = _offset;
  // Starting equal to `_offset` makes the first speed sample cover only movement of this drag.
  _lastOffset = _offset;
  _velocity = _springVelocity = {};
  _hasSnapTarget = false;
  return true;
}

void ScrollView::OnDrag(const PointerEvent& e) {
  if (e.Pointer != _dragPointer) return;
  Vec2 moved = ToLocalDelta(e.Position - _dragStartPointer);
  Vec2 max = MaxOffset();
  Vec2 view = LocalRect().Size();
  for (int axis = 0; axis < 2; ++axis) {
    if (!IsAxisOn(axis)) continue;
    // Measured from the start of the drag, not from the last offset, so the rubber band is applied
    // once to the raw value and does not build up from event to event.
    float raw = Axis(_dragStartOffset, axis) - Axis(moved, axis);
    float hi = Axis(max, axis);
    if (raw < 0)
      raw = RubberBand(raw, Axis(view, axis));
    else if (raw > hi)
      raw = hi + RubberBand(raw - hi, Axis(view, axis));
    AxisRef(_offset, axis) = raw;
  }
}

void ScrollView::OnDragEnd(const PointerEvent& e) {
  if (e.Pointer != _dragPointer) return;
  _dragPointer = kNoPointer;
  // A finger that stopped before lifting means "put it here", not "throw it".
  if (!HasInertia || _stillSeconds > 0.08f) _velocity = {};
  if (IsSnapping) {
    // Where the fling would stop: v * tau for an exponential slow-down.
    const float tau =
        DecelerationRate > 0 && DecelerationRate < 1 ? -1 / std::log(DecelerationRate) : 0.f;
    // With a rate of 0.135 tau is about 0.5, so a speed of 1000 lands 500 further on. A rate
    // outside 0..1 gives tau 0 and picks the item nearest to the present offset.
    Vec2 projected = _offset + _velocity * tau;
    int item = NearestItem(projected);
    if (item >= 0) {
      _snapTarget = ItemOffset(item);
      _hasSnapTarget = true;
      // The spring takes over the speed of the finger, so the motion goes on without a jerk; the
      // fling speed is cleared so that it does not resume on arrival.
      _springVelocity = _velocity;
      _velocity = {};
    }
  }
}

bool ScrollView::OnScroll(Vec2 amount) {
  Vec2 max = MaxOffset();
  if (max == Vec2{}) return false;
  // Adds to a target still being approached, so quick wheel steps add up: a pending 100 plus 50
  // becomes 150 even if the offset has only reached 30.
  Vec2 target = _hasSnapTarget ? _snapTarget : _offset;
  // A view that scrolls only sideways also takes the vertical wheel amount.
  target += Vec2{IsHorizontal ? amount.x + (IsVertical ? 0.f : amount.y) : 0.f,
                 IsVertical ? amount.y : 0.f};
  target = {Clamp(target.x, 0, max.x), Clamp(target.y, 0, max.y)};
  if (IsSnapping) {
    int item = NearestItem(target);
    if (item >= 0) target = ItemOffset(item);
  }
  _snapTarget = target;
  _hasSnapTarget = true;
  _velocity = {};
  return true;
}

float ScrollView::AxisOffsetFor(const Widget& item, int axis) const {
  const UiRect& r = item.LocalRect();
  const UiRect& c = _content->LocalRect();
  float start = axis == 0 ? r.X - c.X : r.Y - c.Y;
  if (Snap == SnapAlign::Center) {
    float size = axis == 0 ? r.W : r.H;
    float view = axis == 0 ? LocalRect().W : LocalRect().H;
    // Centres the item: one of size 100 at 300 in a view of 200 gives 300 + 50 - 100 = 250.
    start += size * 0.5f - view * 0.5f;
  }
  return start;
}

// The index counts active children only. One that matches no item returns the present offset, so
// scrolling to it stays in place.
Vec2 ScrollView::ItemOffset(int index) const {
  Vec2 max = MaxOffset();
  int i = 0;
  for (std::size_t k = 0; k < _content->ChildCount(); ++k) {
    const Widget& child = _content->Child(k);
    if (!child.IsActive()) continue;
    if (i++ != index) continue;
    return {IsHorizontal ? Clamp(AxisOffsetFor(child, 0), 0, max.x) : 0.f,
            IsVertical ? Clamp(AxisOffsetFor(child, 1), 0, max.y) : 0.f};
  }
  return _offset;
}

// Gives -1 without active children. Items near the end can share one clamped offset, and on such a
// tie the first wins. ItemOffset walks the children again for each candidate, so the cost grows
// with the square of their number.
int ScrollView::NearestItem(Vec2 offset) const {
  int best = -1, i = 0;
  float bestDistance = 0;
  Vec2 max = MaxOffset();
  offset = {Clamp(offset.x, 0, max.x), Clamp(offset.y, 0, max.y)};
  for (std::size_t k = 0; k < _content->ChildCount(); ++k) {
    const Widget& child = _content->Child(k);
    if (!child.IsActive()) continue;
    Vec2 at = ItemOffset(i);
    float d = (at - offset).LengthSquared();
    if (best < 0 || d < bestDistance) {
      best = i;
      bestDistance = d;
    }
    ++i;
  }
  return best;
}

// While a snap is under way this is the item being approached, not the one now in view.
int ScrollView::SnapIndex() const { return NearestItem(_hasSnapTarget ? _snapTarget : _offset); }

void ScrollView::ScrollToItem(int index, bool isAnimated) {
  Vec2 target = ItemOffset(index);
  if (!isAnimated) {
    SetOffset(target);
    return;
  }
  // `_springVelocity` is left alone, so a new target during a move bends the motion instead of
  // restarting it.
  _snapTarget = target;
  _hasSnapTarget = true;
  _velocity = {};
}

void ScrollView::OnUpdate(float dt) {
  // The drag speed below divides by dt.
  if (dt <= 0) return;
  if (IsDragging()) {
    // Smoothed, so that the last jittery event before lifting does not decide the fling.
    _stillSeconds = _offset == _lastOffset ? _stillSeconds + dt : 0.f;
    Vec2 now = (_offset - _lastOffset) / dt;
    // A frame of 0.02 s takes a fifth of the new sample; from 0.1 s on the new sample replaces the
    // old speed.
    _velocity = Lerp(_velocity, now, std::min(1.f, dt * 10));
    _lastOffset = _offset;
    return;
  }
  const Vec2 max = MaxOffset();
  if (_hasSnapTarget) {
    bool arrived = true;
    for (int axis = 0; axis < 2; ++axis) {
      float& v = AxisRef(_springVelocity, axis);
      float& o = AxisRef(_offset, axis);
      o = SmoothDamp(o, Axis(_snapTarget, axis), v, SnapSeconds, dt);
      // Close and slow are both required, as a fast spring may come near the target before it has
      // settled. The target is dropped only when both axes have arrived.
      if (std::abs(o - Axis(_snapTarget, axis)) < 0.5f && std::abs(v) < 5)
        o = Axis(_snapTarget, axis);
      else
        arrived = false;
    }
    if (arrived) {
      _hasSnapTarget = false;
      _springVelocity = {};
    }
    return;
  }
  // The rate is the share of speed left after one second, so the slow-down does not depend on
  // frame length: a rate of 0.25 over 0.5 s keeps half.
  const float keep = std::pow(Clamp01(DecelerationRate), dt);
  for (int axis = 0; axis < 2; ++axis) {
    float& o = AxisRef(_offset, axis);
    float& v = AxisRef(_velocity, axis);
    float& sv = AxisRef(_springVelocity, axis);
    if (!IsAxisOn(axis)) {
      o = 0;
      v = 0;
      continue;
    }
    float hi = Axis(max, axis);
    if (o < 0 || o > hi) {
      // Back inside: the fling's speed is spent against the spring.
      float bound = o < 0 ? 0 : hi;
      // The fling speed is handed over once; in later frames `v` is 0 and the spring keeps its own
      // speed.
      if (v != 0) {
        sv = v;
        v = 0;
      }
      o = SmoothDamp(o, bound, sv, Elasticity, dt);
      if (std::abs(o - bound) < 0.01f) {
        o = bound;
        sv = 0;
      }
      continue;
    }
    if (v == 0) continue;
    v *= keep;
    // Decay alone would only creep towards 0 and keep IsMoving true, so a speed below 1 is cut
    // off.
    if (std::abs(v) < 1) v = 0;
    // This may step past an end; the next update then finds the offset outside and lets the spring
    // take it back.
    o += v * dt;
  }
}

}  // namespace eng
