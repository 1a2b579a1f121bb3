#pragma once
// The fighter gallery's carousel: a row of items that a drag or a flick moves one item at a time
// and that always comes to rest with one item in the centre. A drag of half an item's worth
// (50 reference pixels) steps to the neighbour; a fast flick steps further; a press while it
// moves stops it on the item nearest the centre. The keys and the page's buttons move it
// through FocusIndex.
#include <functional>
#include <vector>

#include "engine/ui/UiCallbackList.h"
#include "engine/ui/Widget.h"

namespace torvik {

class MyScroll1 : public eng::Widget {
 public:
  static constexpr float kDragUnit = 100;     // reference pixels of drag per unit of distance
  static constexpr float kFlingSpeed = 2400;  // reference pixels per second for one more step

  MyScroll1();

  // Raised every frame while the row moves.
  eng::UiCallbackList OnChange;
  // The items, in row order (children of the container).
  std::vector<eng::Widget*> Items;
  int CurIndex = 0;   // the item the row moves to
  int RealIndex = 0;  // the item nearest the centre
  float MoveSpeed = 20;
  float MoveSpeed2 = 20;
  float CurSpeed = 0;
  bool UseRealIndex = true;
  float Spacing = 330;  // between two items' centres, reference pixels

  // The row that holds the items; they are added to it and laid out by InitItem.
  eng::Widget& Container() { return *_container; }
  // Collects the container's children and lines them up around the centre.
  void InitItem();
  void FocusIndex(int index);
  bool IsMoving() const { return _isScrolling; }
  // How far item `index` stands from the centre, in items (0 in the middle).
  float OffsetOf(int index) const;

 protected:
  bool HandlesPress() const override { return true; }
  bool HandlesDrag() const override { return true; }
  bool OnPointerDown(const eng::PointerEvent& e) override;
  bool OnDragBegin(const eng::PointerEvent& e) override;
  void OnDrag(const eng::PointerEvent& e) override;
  void OnDragEnd(const eng::PointerEvent& e) override;
  bool ClipsChildren() const override { return true; }
  void OnUpdate(float dt) override;

 private:
  void Press();
  void Step(int direction);
  int NearestIndex() const;

  eng::Widget* _container = nullptr;
  float _distance = 0;  // accumulated drag, in units of kDragUnit
  float _distanceToChange = 0.5f;
  bool _isScrolling = false;
  bool _isDragging = false;
  float _dragVelocity = 0;  // smoothed, reference pixels per second
  float _dragSeconds = 0;
};

}  // namespace torvik
