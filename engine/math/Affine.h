#pragma once
// A 2D affine transform (rotation, scale, shear, translation): maps (x, y) to
// (a x + c y + tx, b x + d y + ty). Used for world transforms of objects and bones.
#include <cmath>

#include "engine/math/Vec.h"

namespace eng {

struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine2 Identity() { return {}; }
  // Translation, then rotation (degrees), then scale, as a child's local transform.
  static Affine2 FromTRS(Vec2 t, float rotationDeg, Vec2 s) {
    float r = rotationDeg * kDegToRad;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
  }
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine2 operator*(const Affine2& o) const {  // this after o
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  float Determinant() const { return a * d - b * c; }
  Affine2 Inverse() const {
    float det = Determinant();
    if (std::fabs(det) < 1e-12f) return Identity();
    float id = 1.f / det;
    Affine2 r{d * id, -b * id, -c * id, a * id, 0, 0};
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
  }
};

}  // namespace eng
