#pragma once
// How a filled interface shape is coloured: one colour, a vertical gradient, or a radial one.
#include <cstdint>

#include "engine/math/Vec.h"

namespace eng {

struct UiPaint {
  enum class Kind : std::int32_t { Solid = 0, Vertical = 1, Radial = 2 };
  Kind Type = Kind::Solid;
  Color A = Color::White();  // solid colour; top of a vertical gradient; centre of a radial one
  Color B = Color::White();  // bottom / rim
  Vec2 From;                 // vertical: y of A and y of B; radial: centre
  float Extent = 1;          // radial: distance at which B is reached

  static constexpr UiPaint Solid(Color c) { return {Kind::Solid, c, c, {}, 1}; }
  static constexpr UiPaint Vertical(Color top, Color bottom, float y0, float y1) {
    return {Kind::Vertical, top, bottom, {y0, y1}, 1};
  }
  static constexpr UiPaint Radial(Vec2 centre, float radius, Color inner, Color outer) {
    return {Kind::Radial, inner, outer, centre, radius};
  }
  Color At(Vec2 p) const {
    switch (Type) {
      case Kind::Vertical: {
        float span = From.y - From.x;
        return Lerp(A, B, span != 0 ? Clamp01((p.y - From.x) / span) : 0.f);
      }
      case Kind::Radial:
        return Lerp(A, B, Extent > 0 ? Clamp01(Vec2::Distance(p, From) / Extent) : 1.f);
      default:
        return A;
    }
  }
};

}  // namespace eng
