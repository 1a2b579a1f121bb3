/*
 * Turns an item's distance from the centre into its scale and width, leaving its height alone.
 */
#include "game/ui/BaseScrollItemUi.h"

#include <algorithm>
#include <cmath>

namespace torvik {

void BaseScrollItemUi::UpdateRectFollowAnchorPosition(float offset) {
  // With the defaults, offset 1 gives scale 0.67; offset 3 gives 0, raised to 0.3, and hides
  // `_otherGroup`. The floor on Distance prevents a division by zero.
  const float t = std::clamp(std::abs(offset) / std::max(Distance, 1e-3f), 0.f, 1.f);
  if (_otherGroup) _otherGroup->SetActive(1 - t >= MinScale);
  _scale = std::clamp(1 - t, MinScale, 1.f);
  SizeDelta.x = _scale * _defaultRectSize.x;
  if (_group) _group->Scale = _scale;
}

}  // namespace torvik
