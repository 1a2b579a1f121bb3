#pragma once
// A perspective camera looking along +z at the fighting plane z = 0 from a negative z. Objects at
// larger z are farther away: they look smaller and move slower on screen (parallax).
#include "engine/math/Vec.h"

namespace eng {

// An axis-aligned rectangle in world units on one depth plane.
struct WorldRect {
  float Left = 0, Bottom = 0, Right = 0, Top = 0;
  float Width() const { return Right - Left; }
  float Height() const { return Top - Bottom; }
  bool Contains(Vec2 p) const { return p.x >= Left && p.x <= Right && p.y >= Bottom && p.y <= Top; }
};

// Where a world point lands on screen, and how many pixels one world unit covers at its depth.
struct ScreenPoint {
  Vec2 Pixel;              // pixels from the top-left corner, y down
  float Scale = 0;         // pixels per world unit at the point's depth
  bool IsInFront = false;  // false when the point is at or behind the camera
};

class PerspectiveCamera {
 public:
  static constexpr float kNearDistance = 0.01f;  // points closer than this are not drawn

  Vec3 Position{0, 0, -10};
  float FieldOfView = 30;  // vertical, degrees

  void SetViewport(int widthPixels, int heightPixels);
  int ViewportWidth() const { return _width; }
  int ViewportHeight() const { return _height; }
  float Aspect() const { return static_cast<float>(_width) / static_cast<float>(_height); }
  // This camera as drawn into a picture of another shape: the camera's own frame is always seen
  // whole, and the picture's longer side shows beyond it (a wider picture more to the left and
  // right, a narrower one more above and below). What the camera sees stays the camera's.
  PerspectiveCamera SeenIn(int widthPixels, int heightPixels) const;

  // Half of the visible world height / width on the plane at depth z (0 when behind the camera).
  float HalfHeightAt(float z) const;
  float HalfWidthAt(float z) const { return HalfHeightAt(z) * Aspect(); }
  float PixelsPerUnitAt(float z) const;
  WorldRect VisibleRect(float z = 0) const;

  ScreenPoint WorldToScreen(Vec3 world) const;
  // The point of the plane at depth z that is seen at this pixel.
  Vec3 ScreenToWorld(Vec2 pixel, float z = 0) const;

 private:
  int _width = 1280, _height = 720;
};

}  // namespace eng
