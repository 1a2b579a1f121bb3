#pragma once
// An item of the carousel that shrinks with its distance from the centre: full size in the
// middle, `MinScale` from `Distance` items away on, and the parts that only the near items show
// hidden when it is that small.
#include "engine/ui/Button.h"

namespace torvik {

class BaseScrollItemUi : public eng::Button {
 public:
  float MinScale = 0.3f;
  float Distance = 3;  // items from the centre at which it is smallest

  // Sizes the item for standing `offset` items from the centre.
  void UpdateRectFollowAnchorPosition(float offset);
  float CurScale() const { return _scale; }

 protected:
  // The part that scales, and the optional part hidden when far; set by the derived item.
  eng::Widget* _group = nullptr;
  eng::Widget* _otherGroup = nullptr;
  // The size the item was made with.
  eng::Vec2 _defaultRectSize{100, 100};

 private:
  float _scale = 1;
};

}  // namespace torvik
