/*
 * Drives a KeyboardSource with made-up key and window events and checks what InputControls reports
 * after each poll. Several events may arrive between two polls; the poll turns them into one state
 * per tick, through the current key bindings. The tests cover the default bindings, opposite and
 * doubled directions, key repeats, quick taps, rebinding while keys are down, and loss of focus.
 */
#include <gtest/gtest.h>

#include "engine/input/InputEvents.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyboardSource.h"
#include "game/controls/FightInput.h"

namespace eng {
namespace {

using namespace test;
using test::KeyEvent;

// Members are initialised in the order they are declared, and that order matters: Input first,
// then the fight controls registered on it, then the key source, which Input owns.
class KeyboardTest : public ::testing::Test {
 protected:
  InputSystem Input;
  const InputControls& C = WithFightControls(Input.Controls());
  KeyboardSource& Keys =
      Input.AddSource(std::make_unique<KeyboardSource>(torvik::FightControls::Keys()));
  void Down(SDL_Scancode k) { Keys.HandleEvent(KeyEvent(k, true)); }
  void Up(SDL_Scancode k) { Keys.HandleEvent(KeyEvent(k, false)); }
  // Nothing sent through Down or Up shows in C until this polls.
  void Tick() { Input.Poll(0, 1 / 60.f); }
};

TEST_F(KeyboardTest, DefaultMapReachesEveryButton) {
  const std::pair<SDL_Scancode, ButtonId> map[] = {
      {SDL_SCANCODE_J, Attack},    {SDL_SCANCODE_SPACE, Attack}, {SDL_SCANCODE_K, Dash},
      {SDL_SCANCODE_LSHIFT, Dash}, {SDL_SCANCODE_RSHIFT, Dash},  {SDL_SCANCODE_L, Guard},
      {SDL_SCANCODE_I, Gong},      {SDL_SCANCODE_U, Ultimate},   {SDL_SCANCODE_O, NormalSkill},
  };
  for (auto [key, button] : map) {
    Down(key);
    Tick();
    EXPECT_TRUE(C.IsPressed(button)) << SDL_GetScancodeName(key);
    // Every other button must stay up, so a key bound to two buttons fails.
    for (int other = 0; other < C.ButtonCount(); ++other)
      if (other != button.Index) {
        EXPECT_FALSE(C.IsHeld(ButtonId{other})) << SDL_GetScancodeName(key);
      }
    Up(key);
    Tick();
    EXPECT_TRUE(C.IsReleased(button)) << SDL_GetScancodeName(key);
  }
}

TEST_F(KeyboardTest, ArrowsAndWasdDriveTheAxesAndOppositesCancel) {
  struct Case {
    std::vector<SDL_Scancode> Keys;
    float X, Y;
  };
  const Case cases[] = {
      {{SDL_SCANCODE_LEFT}, -1, 0},
      {{SDL_SCANCODE_A}, -1, 0},
      {{SDL_SCANCODE_RIGHT}, 1, 0},
      {{SDL_SCANCODE_D}, 1, 0},
      {{SDL_SCANCODE_UP}, 0, 1},
      {{SDL_SCANCODE_W}, 0, 1},
      {{SDL_SCANCODE_DOWN}, 0, -1},
      {{SDL_SCANCODE_S}, 0, -1},
      {{SDL_SCANCODE_A, SDL_SCANCODE_D}, 0, 0},
      {{SDL_SCANCODE_LEFT, SDL_SCANCODE_A}, -1, 0},  // two keys one way stay at full tilt
      {{SDL_SCANCODE_D, SDL_SCANCODE_W}, 1, 1},
  };
  for (const Case& k : cases) {
    // The whole combination goes down before the one poll, so A and D meet in the same tick and
    // give 0.
    for (auto key : k.Keys) Down(key);
    Tick();
    EXPECT_FLOAT_EQ(C.Axis(MoveX), k.X) << SDL_GetScancodeName(k.Keys[0]);
    EXPECT_FLOAT_EQ(C.Axis(MoveY), k.Y) << SDL_GetScancodeName(k.Keys[0]);
    for (auto key : k.Keys) Up(key);
    Tick();
    EXPECT_FLOAT_EQ(C.Axis(MoveX), 0);
    EXPECT_FLOAT_EQ(C.Axis(MoveY), 0);
  }
}

TEST_F(KeyboardTest, HeldKeyGivesOnePressThroughRepeatsThenOneRelease) {
  Down(SDL_SCANCODE_I);
  Tick();
  EXPECT_TRUE(C.IsPressed(Gong));
  for (int i = 0; i < 3; ++i) {
    // A repeat is a further key-down for a key already held; taken as new, it would press Gong
    // again.
    Keys.HandleEvent(KeyEvent(SDL_SCANCODE_I, true, /*repeat*/ true));
    Tick();
    EXPECT_FALSE(C.IsPressed(Gong));
    EXPECT_TRUE(C.IsHeld(Gong));
  }
  Up(SDL_SCANCODE_I);
  Tick();
  EXPECT_TRUE(C.IsReleased(Gong));
  Tick();
  EXPECT_FALSE(C.IsReleased(Gong));
}

TEST_F(KeyboardTest, TapBetweenTicksIsOnePressAndOneRelease) {
  Down(SDL_SCANCODE_SPACE);
  Up(SDL_SCANCODE_SPACE);
  Down(SDL_SCANCODE_A);  // a movement tap moves for one tick too
  Up(SDL_SCANCODE_A);
  Tick();
  EXPECT_TRUE(C.IsPressed(Attack));
  EXPECT_TRUE(C.IsHeld(Attack));
  EXPECT_FLOAT_EQ(C.Axis(MoveX), -1);
  Tick();
  EXPECT_TRUE(C.IsReleased(Attack));
  EXPECT_FALSE(C.IsHeld(Attack));
  EXPECT_FLOAT_EQ(C.Axis(MoveX), 0);
  Tick();
  EXPECT_FALSE(C.IsPressed(Attack));
  EXPECT_FALSE(C.IsReleased(Attack));
}

TEST_F(KeyboardTest, RemapReplacesWhatTheKeyDid) {
  Keys.Bind(SDL_SCANCODE_J, Gong);  // J no longer attacks
  Keys.BindAxis(SDL_SCANCODE_Q, MoveX, -0.5f);
  Keys.Unbind(SDL_SCANCODE_SPACE);
  Down(SDL_SCANCODE_J);
  Down(SDL_SCANCODE_Q);
  Down(SDL_SCANCODE_SPACE);
  Tick();
  EXPECT_TRUE(C.IsPressed(Gong));
  EXPECT_FALSE(C.IsHeld(Attack));
  EXPECT_FLOAT_EQ(C.Axis(MoveX), -0.5f);
  EXPECT_FALSE(Keys.IsBound(SDL_SCANCODE_SPACE));

  // No key event follows: the keys still down are read through the restored bindings, so J turns
  // from Gong back to Attack in one poll.
  Keys.ResetToDefaults();
  Tick();
  EXPECT_TRUE(C.IsHeld(Attack));  // J and Space are held and attack again
  EXPECT_TRUE(C.IsReleased(Gong));
}

TEST_F(KeyboardTest, LosingFocusReleasesHeldKeys) {
  Down(SDL_SCANCODE_L);
  Down(SDL_SCANCODE_RIGHT);
  Tick();
  // No key-up is sent here; the loss of focus alone has to release both keys.
  Keys.HandleEvent(test::WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  Tick();
  EXPECT_TRUE(C.IsReleased(Guard));
  EXPECT_FLOAT_EQ(C.Axis(MoveX), 0);
}

}  // namespace
}  // namespace eng
