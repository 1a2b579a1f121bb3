#pragma once
// An axis-aligned box on the xy plane in world units: what a background item covers, used to
// measure an item group so that its three copies can be laid edge to edge.
#include <algorithm>

#include "engine/math/Vec.h"

namespace torvik {

struct BackgroundBounds {
  eng::Vec2 Min;
  eng::Vec2 Max;

  static BackgroundBounds At(eng::Vec2 p) { return {p, p}; }
  float Width() const { return Max.x - Min.x; }
  float Height() const { return Max.y - Min.y; }
  eng::Vec2 Center() const { return (Min + Max) * 0.5f; }
  void Encapsulate(eng::Vec2 p) {
    Min = {std::min(Min.x, p.x), std::min(Min.y, p.y)};
    Max = {std::max(Max.x, p.x), std::max(Max.y, p.y)};
  }
  void Encapsulate(const BackgroundBounds& b) {
    Encapsulate(b.Min);
    Encapsulate(b.Max);
  }
};

}  // namespace torvik
