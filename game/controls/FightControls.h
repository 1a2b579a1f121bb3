#pragma once
// The fight's controls: their names and fixed ids, and the keyboard and gamepad maps the game
// starts with. The on-screen layout is data (data/controls/touch.json, TouchLayoutFile).
//
//   MoveX / MoveY: arrows or WASD; left stick or d-pad; the touch stick. +MoveY is up.
//   Attack: J, Space / A (south)      Dash: K, Left/Right Shift / B (east)
//   Guard: L / left shoulder          Gong: I / Y (north)
//   Ultimate: U / right shoulder      NormalSkill: O / X (west)
// Opposite keys on one axis together cancel to 0.
#include <span>
#include <string>

#include "engine/input/ControlId.h"
#include "engine/input/GamepadSource.h"
#include "engine/input/InputControls.h"
#include "engine/input/KeyboardSource.h"

namespace torvik {

class FightControls {
 public:
  // Registered first and in this order, so the ids are constants the fight reads directly.
  static constexpr eng::ButtonId Attack{0};
  static constexpr eng::ButtonId Dash{1};
  static constexpr eng::ButtonId Guard{2};
  static constexpr eng::ButtonId Gong{3};
  static constexpr eng::ButtonId Ultimate{4};
  static constexpr eng::ButtonId NormalSkill{5};
  static constexpr eng::AxisId MoveX{0};
  static constexpr eng::AxisId MoveY{1};

  // Registers the fight's controls (again is harmless). False when the table already holds other
  // controls at their ids, which would make the fight read the wrong buttons.
  [[nodiscard]] static bool Register(eng::InputControls& controls);

  static std::span<const eng::KeyBinding> Keys();
  static eng::GamepadMap Pad();
  // The on-screen layout's file.
  static std::string TouchLayoutPath();
};

}  // namespace torvik
