#pragma once
// Vector icons of the fight buttons, drawn by code around a centre with a half-size `s`: a fist,
// speed lines, a shield, a flame, a star burst and an energy ball. `ink` is the colour of the
// details cut into the white shape (usually the button's dark accent).
#include <cstdint>

#include "engine/ui/UiPainter.h"

namespace eng {

enum class TouchIcon : std::int32_t {
  None = 0,
  Fist = 1,
  Speed = 2,
  Shield = 3,
  Flame = 4,
  Star = 5,
  Ball = 6
};

class TouchIcons {
 public:
  static void Draw(UiPainter& painter, TouchIcon icon, Vec2 centre, float s, Color fill, Color ink);
  // A drop shape: round at `centre` with `radius`, pointed at `tip`.
  static void Teardrop(UiPainter& painter, Vec2 tip, Vec2 centre, float radius,
                       const UiPaint& paint);

 private:
  static void Fist(UiPainter& p, Vec2 c, float s, Color fill, Color ink);
  static void Speed(UiPainter& p, Vec2 c, float s, Color fill);
  static void Shield(UiPainter& p, Vec2 c, float s, Color fill, Color ink);
  static void Flame(UiPainter& p, Vec2 c, float s, Color fill, Color ink);
  static void Star(UiPainter& p, Vec2 c, float s, Color fill, Color ink);
  static void Ball(UiPainter& p, Vec2 c, float s, Color fill, Color ink);
};

}  // namespace eng
