#include "engine/render/WindowPlacement.h"

#include <algorithm>

namespace eng {

namespace {

long long OverlapArea(const ScreenRect& a, const ScreenRect& b) {
  const long long w = std::min(a.X + a.W, b.X + b.W) - std::max(a.X, b.X);
  const long long h = std::min(a.Y + a.H, b.Y + b.H) - std::max(a.Y, b.Y);
  return w > 0 && h > 0 ? w * h : 0;
}

// The start of a span of `size` placed at `wanted` and moved only as far as it takes to lie within
// [start, start + room).
int Fit(int wanted, int size, int start, int room) {
  return std::clamp(wanted, start, start + room - size);
}

}  // namespace

ScreenRect PlaceWindow(const ScreenRect& wanted, std::span<const ScreenRect> displays) {
  const ScreenRect* best = nullptr;
  long long bestArea = 0;
  for (const ScreenRect& d : displays) {
    if (d.W <= 0 || d.H <= 0) continue;
    const long long area = OverlapArea(wanted, d);
    if (!best || area > bestArea) {
      best = &d;
      bestArea = area;
    }
  }
  if (!best) return wanted;
  const ScreenRect& d = *best;
  ScreenRect placed;
  placed.W = std::clamp(wanted.W, 1, d.W);
  placed.H = std::clamp(wanted.H, 1, d.H);
  if (bestArea == 0) {
    placed.X = d.X + (d.W - placed.W) / 2;
    placed.Y = d.Y + (d.H - placed.H) / 2;
  } else {
    placed.X = Fit(wanted.X, placed.W, d.X, d.W);
    placed.Y = Fit(wanted.Y, placed.H, d.Y, d.H);
  }
  return placed;
}

}  // namespace eng
