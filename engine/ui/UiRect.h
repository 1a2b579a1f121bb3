#pragma once
// An axis-aligned rectangle of the interface in reference pixels (origin top-left, y down).
#include <algorithm>

#include "engine/math/Vec.h"

namespace eng {

struct UiRect {
  float X = 0, Y = 0, W = 0, H = 0;

  constexpr Vec2 Min() const { return {X, Y}; }
  constexpr Vec2 Max() const { return {X + W, Y + H}; }
  constexpr Vec2 Size() const { return {W, H}; }
  constexpr Vec2 Center() const { return {X + W * 0.5f, Y + H * 0.5f}; }
  // Half-open, so that two touching rectangles never both hold a point.
  constexpr bool Contains(Vec2 p) const {
    return p.x >= X && p.x < X + W && p.y >= Y && p.y < Y + H;
  }
  constexpr bool IsEmpty() const { return W <= 0 || H <= 0; }
  constexpr bool operator==(const UiRect&) const = default;

  static constexpr UiRect FromMinMax(Vec2 min, Vec2 max) {
    return {min.x, min.y, max.x - min.x, max.y - min.y};
  }
  static UiRect Intersect(const UiRect& a, const UiRect& b) {
    float x0 = std::max(a.X, b.X), y0 = std::max(a.Y, b.Y);
    float x1 = std::min(a.X + a.W, b.X + b.W), y1 = std::min(a.Y + a.H, b.Y + b.H);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
  }
  UiRect Inset(float d) const {
    return {X + d, Y + d, std::max(0.f, W - 2 * d), std::max(0.f, H - 2 * d)};
  }
};

}  // namespace eng
