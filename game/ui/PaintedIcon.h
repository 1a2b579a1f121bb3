#pragma once
// A small picture drawn from shapes, sized by its rectangle: the coin and the diamond of the
// balances, and the pictograms of the page buttons (play, replay, home, next, settings, video,
// close, back, sound, music, vibration).
#include <cstdint>

#include "engine/ui/Widget.h"

namespace torvik {

enum class IconKind : std::int32_t {
  Coin = 0,
  Diamond = 1,
  Play = 2,
  Replay = 3,
  Home = 4,
  Next = 5,
  Gear = 6,
  Video = 7,
  Close = 8,
  Back = 9,
  Sound = 10,
  Music = 11,
  Vibration = 12,
  Star = 13,
  Flash = 14,
  Fullscreen = 15,
  Vsync = 16,
};

class PaintedIcon : public eng::Widget {
 public:
  explicit PaintedIcon(IconKind kind) : Kind(kind) {}

  IconKind Kind;
  eng::Color Tint = eng::Color::White();
  // Drawn struck through (a switch that is off).
  bool IsCrossed = false;

 protected:
  void OnDraw(eng::UiPainter& painter) override;
};

}  // namespace torvik
