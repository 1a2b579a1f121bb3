#pragma once
// Vector icons of the fight buttons, drawn by code around a centre with a half-size `s`: a fist,
// speed lines, a shield, a flame, a star burst and an energy ball. `ink` is the colour of the
// details cut into the white shape (usually the button's dark accent).
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/ui/TouchControlsView.h"
#include "engine/ui/UiPainter.h"

namespace torvik {

enum class FightIcon : std::int32_t {
  None = 0,
  Fist = 1,
  Speed = 2,
  Shield = 3,
  Flame = 4,
  Star = 5,
  Ball = 6
};

class FightIcons {
 public:
  static void Draw(eng::UiPainter& painter, FightIcon icon, eng::Vec2 centre, float s,
                   eng::Color fill, eng::Color ink);
  // The drawer a touch button takes for this icon.
  static eng::TouchIconDrawer Drawer(FightIcon icon);
  // "Fist", "Speed", ... as data files name them; none for an unknown name (or "None").
  static std::optional<FightIcon> FromName(std::string_view name);
  // A drop shape: round at `centre` with `radius`, pointed at `tip`.
  static void Teardrop(eng::UiPainter& painter, eng::Vec2 tip, eng::Vec2 centre, float radius,
                       const eng::UiPaint& paint);

 private:
  static void Fist(eng::UiPainter& p, eng::Vec2 c, float s, eng::Color fill, eng::Color ink);
  static void Speed(eng::UiPainter& p, eng::Vec2 c, float s, eng::Color fill);
  static void Shield(eng::UiPainter& p, eng::Vec2 c, float s, eng::Color fill, eng::Color ink);
  static void Flame(eng::UiPainter& p, eng::Vec2 c, float s, eng::Color fill, eng::Color ink);
  static void Star(eng::UiPainter& p, eng::Vec2 c, float s, eng::Color fill, eng::Color ink);
  static void Ball(eng::UiPainter& p, eng::Vec2 c, float s, eng::Color fill, eng::Color ink);
};

}  // namespace torvik
