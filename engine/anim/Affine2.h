#pragma once
// A 2x3 affine transform of the plane (column vectors): p' = [A C; B D] p + (Tx, Ty).
// Bones, picture quads and ghost snapshots are all placed with it.
#include <cmath>

#include "engine/math/Vec.h"

namespace eng {

struct Affine2 {
  float A = 1, B = 0, C = 0, D = 1, Tx = 0, Ty = 0;

  static constexpr Affine2 Identity() { return {}; }
  // Translate * Rotate(degrees, counter-clockwise) * Scale, the order a bone's local pose uses.
  static Affine2 FromTrs(float x, float y, float rotationDeg, float scaleX, float scaleY) {
    const float r = rotationDeg * kDegToRad;
    const float c = std::cos(r), s = std::sin(r);
    return {c * scaleX, s * scaleX, -s * scaleY, c * scaleY, x, y};
  }

  constexpr Affine2 operator*(const Affine2& o) const {
    return {A * o.A + C * o.B, B * o.A + D * o.B, A * o.C + C * o.D,
            B * o.C + D * o.D, A * o.Tx + C * o.Ty + Tx, B * o.Tx + D * o.Ty + Ty};
  }
  constexpr Vec2 Apply(Vec2 p) const { return {A * p.x + C * p.y + Tx, B * p.x + D * p.y + Ty}; }
  constexpr Vec2 Translation() const { return {Tx, Ty}; }
  constexpr bool operator==(const Affine2&) const = default;
};

}  // namespace eng
