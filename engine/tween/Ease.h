#pragma once
// Easing curves: map a linear progress t in [0, 1] to the eased progress.
#include <cstdint>

namespace eng {

enum class Ease : std::int32_t {
  Linear = 0,
  InQuad = 1,
  OutQuad = 2,
  InOutQuad = 3,
  InCubic = 4,
  OutCubic = 5,
  InOutCubic = 6,
  InSine = 7,
  OutSine = 8,
  InOutSine = 9,
  InBack = 10,
  OutBack = 11,
  InBounce = 12,
  OutBounce = 13,
  InOutBounce = 14,
  OutElastic = 15,
};

float Evaluate(Ease ease, float t);

}  // namespace eng
