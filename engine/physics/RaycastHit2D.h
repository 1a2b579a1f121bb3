#pragma once
// One result of a ray or collider cast, valid for the frame it was made in (the collider pointer
// is not meant to be kept across frames).
#include "engine/math/Vec.h"

namespace eng {

class BoxCollider2D;

struct RaycastHit2D {
  BoxCollider2D* Collider = nullptr;
  Vec2 Point{};        // world units: where the ray or the cast shape first touches the collider
  Vec2 Normal{};       // unit surface normal of the hit collider, facing back along the cast
  float Fraction = 0;  // 0..1 along the cast distance; 0 for colliders already overlapping
  float Distance = 0;  // world units travelled before the hit (a cast stops within 0.01 of it)

  explicit operator bool() const { return Collider != nullptr; }
};

}  // namespace eng
