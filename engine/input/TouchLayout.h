#pragma once
// Where the on-screen controls sit, in pixels of a 1920x1080 reference screen (origin top-left,
// y down). TouchControls scales it to the real window: one uniform scale (the smaller of the two
// ratios, so buttons stay round), buttons kept at the same distance from the bottom-right corner,
// the stick's rest place from the bottom-left one. The game reads its layout from data.
#include <vector>

#include "engine/input/ControlId.h"
#include "engine/math/Vec.h"

namespace eng {

struct TouchRect {
  float X = 0, Y = 0, W = 0, H = 0;
  constexpr bool Contains(Vec2 p) const {
    return p.x >= X && p.x < X + W && p.y >= Y && p.y < Y + H;
  }
};

struct TouchButtonLayout {
  ButtonId Button;
  Vec2 Center;  // reference pixels
  float Radius = 80;
};

struct TouchLayout {
  static constexpr float kReferenceWidth = 1920;
  static constexpr float kReferenceHeight = 1080;

  // The stick appears where a thumb lands in the left half of the window, below this band (the
  // band keeps the pause button and the HUD free). Reference pixels.
  float StickTopMargin = 240;
  Vec2 StickRestCenter{330, 780};  // where the idle stick is drawn, reference pixels
  float StickRadius = 140;         // knob travel, reference pixels
  float StickDeadZone = 0.12f;     // fraction of the travel that reads as 0 (thumb jitter)
  // A touch this much outside a button's circle still takes it (fingers are wider than the art).
  float ButtonHitSlop = 1.15f;
  AxisId StickX;  // the axes the stick drives: +x right, +y up
  AxisId StickY;
  std::vector<TouchButtonLayout> Buttons;
};

}  // namespace eng
