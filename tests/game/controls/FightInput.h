#pragma once
// The fight's controls for tests of the input sources: their ids under short names, and the
// on-screen layout as the game ships it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputControls.h"
#include "game/controls/FightControls.h"
#include "game/controls/TouchLayoutFile.h"

namespace eng::test {

inline constexpr ButtonId Attack = torvik::FightControls::Attack;
inline constexpr ButtonId Dash = torvik::FightControls::Dash;
inline constexpr ButtonId Guard = torvik::FightControls::Guard;
inline constexpr ButtonId Gong = torvik::FightControls::Gong;
inline constexpr ButtonId Ultimate = torvik::FightControls::Ultimate;
inline constexpr ButtonId NormalSkill = torvik::FightControls::NormalSkill;
inline constexpr AxisId MoveX = torvik::FightControls::MoveX;
inline constexpr AxisId MoveY = torvik::FightControls::MoveY;

// Registers the fight's controls; answers the table so a fixture can do it in a member's
// initialiser, before the sources that read it.
inline InputControls& WithFightControls(InputControls& controls) {
  EXPECT_TRUE(torvik::FightControls::Register(controls));
  return controls;
}

// The shipped data/controls/touch.json, read against the fight's controls.
inline torvik::TouchLayoutFile FightTouchFile(const InputControls& controls) {
  torvik::TouchLayoutFile file;
  std::vector<std::string> errors;
  EXPECT_TRUE(torvik::TouchLayoutFile::Load(torvik::FightControls::TouchLayoutPath(), controls,
                                            file, errors))
      << (errors.empty() ? "" : errors.front());
  return file;
}

}  // namespace eng::test
