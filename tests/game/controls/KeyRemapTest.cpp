// The player's own keys drive the fight's buttons, from raw key events as the window gets them.
#include <gtest/gtest.h>

#include "engine/input/InputEvents.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyboardSource.h"
#include "game/controls/FightInput.h"
#include "game/controls/KeyRemap.h"
#include "game/ui/UiControls.h"

namespace eng {
namespace {

using namespace test;

class KeyRemapTest : public ::testing::Test {
 protected:
  InputSystem Input;
  const InputControls& C = WithFightControls(Input.Controls());
  KeyboardSource& Keys =
      Input.AddSource(std::make_unique<KeyboardSource>(torvik::FightControls::Keys()));
  void SetUp() override {
    torvik::UiControls::Register(Input.Controls());
    torvik::UiControls::BindKeys(Keys, Input.Controls());
  }
  // Presses and lets go of the key; true when `button` was pressed by it.
  bool Drives(SDL_Scancode key, ButtonId button) {
    Keys.HandleEvent(test::KeyEvent(key, true));
    Input.Poll(0, 1 / 60.f);
    const bool pressed = C.IsPressed(button);
    Keys.HandleEvent(test::KeyEvent(key, false));
    Input.Poll(0, 1 / 60.f);
    return pressed;
  }
};

TEST_F(KeyRemapTest, ANamedButtonTakesItsNewKeyAndLosesItsDefaults) {
  const auto faults = torvik::KeyRemap::Apply(Keys, {{"Attack", "H"}, {"Dash", "J"}});
  EXPECT_TRUE(faults.empty());
  EXPECT_TRUE(Drives(SDL_SCANCODE_H, Attack));
  EXPECT_FALSE(Drives(SDL_SCANCODE_SPACE, Attack)) << "the default keys are gone";
  EXPECT_TRUE(Drives(SDL_SCANCODE_J, Dash)) << "Attack's old key, given to Dash, stays Dash's";
  EXPECT_FALSE(Drives(SDL_SCANCODE_K, Dash));
  EXPECT_TRUE(Drives(SDL_SCANCODE_L, Guard)) << "buttons not named keep their keys";
}

// A player on another layout walks with their own keys; a key taken from a fight button leaves it.
TEST_F(KeyRemapTest, TheWaysToWalkTakeTheirOwnKeys) {
  const auto faults = torvik::KeyRemap::Apply(
      Keys, {{"MoveUp", "Z"}, {"MoveLeft", "Q"}, {"MoveRight", "L"}, {"Attack", "W"}});
  EXPECT_TRUE(faults.empty());
  struct Case {
    SDL_Scancode Key;
    float X, Y;
  };
  const Case cases[] = {{SDL_SCANCODE_Z, 0, 1},    {SDL_SCANCODE_Q, -1, 0}, {SDL_SCANCODE_L, 1, 0},
                        {SDL_SCANCODE_S, 0, -1},   {SDL_SCANCODE_A, 0, 0},  {SDL_SCANCODE_UP, 0, 0},
                        {SDL_SCANCODE_DOWN, 0, -1}};  // MoveDown was not named: it keeps both
  for (const Case& k : cases) {
    Keys.HandleEvent(test::KeyEvent(k.Key, true));
    Input.Poll(0, 1 / 60.f);
    EXPECT_FLOAT_EQ(C.Axis(MoveX), k.X) << SDL_GetScancodeName(k.Key);
    EXPECT_FLOAT_EQ(C.Axis(MoveY), k.Y) << SDL_GetScancodeName(k.Key);
    Keys.HandleEvent(test::KeyEvent(k.Key, false));
    Input.Poll(0, 1 / 60.f);
  }
  EXPECT_TRUE(Drives(SDL_SCANCODE_W, Attack)) << "W left MoveUp with its other defaults";
  EXPECT_FALSE(Drives(SDL_SCANCODE_L, Guard)) << "L walks right now";
  const torvik::KeyRemap::Remap remap = {
      {"MoveUp", "Z"}, {"MoveLeft", "Q"}, {"MoveRight", "L"}, {"Attack", "W"}};
  EXPECT_EQ(torvik::KeyRemap::KeysOf(InputDevice::Keyboard, "Guard", remap),
            std::vector<std::string>{});
  EXPECT_EQ(torvik::KeyRemap::KeysOf(InputDevice::Keyboard, "MoveDown", remap),
            (std::vector<std::string>{"Down", "S"}));
}

TEST_F(KeyRemapTest, WhatCannotBeAppliedIsNamedAndChangesNothing) {
  const auto faults = torvik::KeyRemap::Apply(
      Keys, {{"Atack", "H"}, {"Guard", "NoSuchKey"}, {"Gong", "Escape"}, {"MoveX", "H"}});
  ASSERT_EQ(faults.size(), 4u);
  EXPECT_NE(faults[0].find("'Atack' is not a fight button"), std::string::npos) << faults[0];
  EXPECT_NE(faults[1].find("unknown key 'NoSuchKey'"), std::string::npos) << faults[1];
  EXPECT_NE(faults[2].find("kept for the game"), std::string::npos) << faults[2];
  EXPECT_TRUE(Drives(SDL_SCANCODE_L, Guard));
  EXPECT_TRUE(Drives(SDL_SCANCODE_I, Gong));
  EXPECT_TRUE(Drives(SDL_SCANCODE_J, Attack));
}

// A hand-written map naming one key or pad button for two controls, or one control twice, keeps
// the first as written; the other entry is dropped with a line naming both and changes nothing
// else, and a pad is never left without a button that confirms on the menus.
TEST(KeyRemapResolve, AKeyNamedTwiceKeepsTheFirstAndSaysWhere) {
  using torvik::KeyRemap;
  struct Case {
    InputDevice Device;
    KeyRemap::Remap Written, Kept;
    std::vector<std::string> Faults;  // each a part of one line, in order
  };
  const Case cases[] = {
      {InputDevice::Keyboard,
       {{"Dash", "H"}, {"Attack", "H"}, {"Guard", "G"}},
       {{"Dash", "H"}, {"Guard", "G"}},
       {"/keys/Attack: H is Dash's already (/keys/Dash): Attack keeps its own"}},
      {InputDevice::Keyboard,
       {{"Attack", "H"}, {"Attack", "G"}},
       {{"Attack", "H"}},
       {"/keys/Attack: named twice: the first, H, is kept"}},
      {InputDevice::Gamepad,
       {{"Dash", "x"}, {"Ultimate", "righttrigger"}, {"Guard", "x"}, {"Gong", "righttrigger"}},
       {{"Dash", "x"}, {"Ultimate", "righttrigger"}},
       {"/pad/Guard: x is Dash's already (/pad/Dash)",
        "/pad/Gong: righttrigger is Ultimate's already (/pad/Ultimate): Gong keeps its own"}},
      // Every entry that takes A from an Attack not named gives it back, whatever the order.
      {InputDevice::Gamepad,
       {{"Dash", "a"}, {"Guard", "lefttrigger"}},
       {{"Guard", "lefttrigger"}},
       {"/pad/Dash: a is the one pad button that confirms on the menus: it stays Attack's, Dash "
        "keeps its own"}},
      {InputDevice::Gamepad,
       {{"Dash", "a"}, {"Attack", "y"}},
       {{"Dash", "a"}, {"Attack", "y"}},
       {}},
      {InputDevice::Gamepad,
       {{"Attack", "trigger"}, {"Dash", "leftx"}, {"Gong", ""}},
       {},
       {"/pad/Attack: unknown pad button 'trigger'", "/pad/Dash: unknown pad button 'leftx'",
        "/pad/Gong: unknown pad button ''"}},
  };
  for (const Case& c : cases) {
    KeyRemap::Remap remap = c.Written;
    const auto faults = KeyRemap::Resolve(c.Device, remap);
    EXPECT_EQ(remap, c.Kept) << c.Written.front().first << " " << c.Written.front().second;
    ASSERT_EQ(faults.size(), c.Faults.size()) << (faults.empty() ? "" : faults.front());
    for (std::size_t i = 0; i < faults.size(); ++i)
      EXPECT_NE(faults[i].find(c.Faults[i]), std::string::npos) << faults[i];
  }
}

TEST_F(KeyRemapTest, ADroppedEntryLeavesTheKeysAsTheFirstGaveThem) {
  const auto faults = torvik::KeyRemap::Apply(Keys, {{"Dash", "H"}, {"Attack", "H"}});
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_TRUE(Drives(SDL_SCANCODE_H, Dash));
  EXPECT_FALSE(Drives(SDL_SCANCODE_H, Attack));
  EXPECT_TRUE(Drives(SDL_SCANCODE_J, Attack)) << "Attack keeps its own keys";
  EXPECT_FALSE(Drives(SDL_SCANCODE_K, Dash)) << "Dash's defaults went for H";
}

}  // namespace
}  // namespace eng
