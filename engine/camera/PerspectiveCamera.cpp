/*
 * Converts between world units and pixels, all from one quantity: half the visible height at a
 * depth. Nearer than kNearDistance that is 0, and the callers answer with an empty result instead
 * of dividing by it.
 */
#include "engine/camera/PerspectiveCamera.h"

#include <cmath>

namespace eng {

void PerspectiveCamera::SetViewport(int widthPixels, int heightPixels) {
  // At least 1 each way, so Aspect() never divides by zero.
  _width = widthPixels > 0 ? widthPixels : 1;
  _height = heightPixels > 0 ? heightPixels : 1;
}

PerspectiveCamera PerspectiveCamera::SeenIn(int widthPixels, int heightPixels) const {
  PerspectiveCamera view = *this;
  view.SetViewport(widthPixels, heightPixels);
  const float aspect = Aspect();
  if (view.Aspect() < aspect) {
    // Narrower: the same width seen, so a taller field of view.
    const float halfTan = std::tan(FieldOfView * 0.5f * kDegToRad) * aspect / view.Aspect();
    // The tangent scales, not the angle: 30 degrees taken from 16:9 to a square picture gives
    // about 51, not 53.
    view.FieldOfView = 2 * std::atan(halfTan) / kDegToRad;
  }
  return view;
}

float PerspectiveCamera::HalfHeightAt(float z) const {
  float distance = z - Position.z;
  if (distance < kNearDistance) return 0;
  return distance * std::tan(FieldOfView * 0.5f * kDegToRad);
}

float PerspectiveCamera::PixelsPerUnitAt(float z) const {
  float half = HalfHeightAt(z);
  // At 30 degrees, 10 units away and 720 pixels high, half is about 2.68 and a unit covers about
  // 134 pixels.
  return half > 0 ? static_cast<float>(_height) * 0.5f / half : 0;
}

WorldRect PerspectiveCamera::VisibleRect(float z) const {
  float hh = HalfHeightAt(z);
  float hw = hh * Aspect();
  return {Position.x - hw, Position.y - hh, Position.x + hw, Position.y + hh};
}

ScreenPoint PerspectiveCamera::WorldToScreen(Vec3 world) const {
  ScreenPoint out;
  float ppu = PixelsPerUnitAt(world.z);
  if (ppu <= 0) return out;
  out.Scale = ppu;
  out.IsInFront = true;
  out.Pixel = {static_cast<float>(_width) * 0.5f + (world.x - Position.x) * ppu,
               static_cast<float>(_height) * 0.5f - (world.y - Position.y) * ppu};
  return out;
}

Vec3 PerspectiveCamera::ScreenToWorld(Vec2 pixel, float z) const {
  float ppu = PixelsPerUnitAt(z);
  // No pixel maps to such a plane, so the camera's own x and y stand in.
  if (ppu <= 0) return {Position.x, Position.y, z};
  return {Position.x + (pixel.x - static_cast<float>(_width) * 0.5f) / ppu,
          Position.y - (pixel.y - static_cast<float>(_height) * 0.5f) / ppu, z};
}

}  // namespace eng
