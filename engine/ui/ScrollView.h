#pragma once
// A window onto a larger content widget that a pointer drags vertically and/or horizontally.
// Past either end the content follows the finger with growing resistance and springs back on
// release; a released fling keeps going and slows down (inertia). With snapping, a release
// settles on the nearest child of the content (a level on the map, a fighter in a list),
// counting where the fling would have ended. Children outside the view are clipped.
// All motion runs on unscaled time.
#include <cstdint>

#include "engine/ui/Widget.h"

namespace eng {

class ScrollView : public Widget {
 public:
  enum class SnapAlign : std::int32_t { Start = 0, Center = 1 };

  ScrollView();

  bool IsHorizontal = false;
  bool IsVertical = true;
  bool HasInertia = true;
  float DecelerationRate = 0.135f;  // fraction of the fling speed left after one second
  float Elasticity = 0.1f;          // seconds to spring back from past an end
  bool IsSnapping = false;
  SnapAlign Snap = SnapAlign::Start;
  float SnapSeconds = 0.12f;  // smoothing time of the settle

  // The scrolled widget, anchored to the view's top-left; give it a size (or use a
  // fit-to-content grid made with MakeContent).
  Widget& Content() { return *_content; }
  template <class T, class... Args>
  T& MakeContent(Args&&... args) {
    Widget* old = _content;
    T& made = Add<T>(std::forward<Args>(args)...);
    _content = &made;
    if (old) Remove(*old);
    InitContent();
    return made;
  }

  // How far the content is scrolled: 0 shows its start; MaxOffset() shows its end.
  Vec2 Offset() const { return _offset; }
  void SetOffset(Vec2 offset);  // clamped; stops any motion
  Vec2 MaxOffset() const;
  Vec2 Velocity() const { return _velocity; }
  bool IsDragging() const { return _dragPointer != kNoPointer; }
  bool IsMoving() const;

  // Children of the content, by index among the active ones.
  int SnapIndex() const;  // the item the view rests on (or settles on)
  void ScrollToItem(int index, bool isAnimated = true);

 protected:
  void OnArrangeChildren() override;
  void OnUpdate(float dt) override;
  bool ClipsChildren() const override { return true; }
  bool HandlesDrag() const override { return true; }
  bool OnDragBegin(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnDragEnd(const PointerEvent& e) override;
  bool OnScroll(Vec2 amount) override;

 private:
  static constexpr std::int64_t kNoPointer = INT64_MAX;
  void InitContent();
  float AxisOffsetFor(const Widget& item, int axis) const;
  int NearestItem(Vec2 offset) const;
  Vec2 ItemOffset(int index) const;
  bool IsAxisOn(int axis) const { return axis == 0 ? IsHorizontal : IsVertical; }

  Widget* _content = nullptr;
  Vec2 _offset, _velocity;
  Vec2 _dragStartOffset, _dragStartPointer, _lastOffset;
  std::int64_t _dragPointer = kNoPointer;
  bool _hasSnapTarget = false;
  Vec2 _snapTarget;
  Vec2 _springVelocity;
  float _stillSeconds = 0;
};

}  // namespace eng
