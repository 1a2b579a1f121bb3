// The input sources know no controls of their own: a game names its controls and gives each
// source its map. These tests use a made-up game's controls, so nothing here leans on the fight's.
#include <gtest/gtest.h>

#include "engine/input/InputEvents.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyboardSource.h"
#include "engine/input/ScriptedSource.h"
#include "engine/input/TouchControls.h"

namespace eng {
namespace {

TEST(InputControls, StartEmptyAndNumberControlsInRegistrationOrder) {
  InputControls controls;
  EXPECT_EQ(controls.ButtonCount(), 0);
  EXPECT_EQ(controls.AxisCount(), 0);
  EXPECT_EQ(controls.AddButton("Jump"), ButtonId{0});
  EXPECT_EQ(controls.AddAxis("Steer"), AxisId{0});
  EXPECT_EQ(controls.AddButton("Fire"), ButtonId{1});
  EXPECT_EQ(controls.AddButton("Jump"), ButtonId{0});  // again: the same id
  EXPECT_EQ(controls.ButtonName(ButtonId{1}), "Fire");

  // A script can name only what was registered.
  ScriptedSource script(controls);
  EXPECT_FALSE(script.LoadFromString(R"({"at":1,"press":"Fire"})"));
  auto error = script.LoadFromString(R"({"at":1,"press":"Attack"})");
  ASSERT_TRUE(error);
  EXPECT_NE(error->Message.find("unknown control \"Attack\""), std::string::npos);
}

class GivenMapTest : public ::testing::Test {
 protected:
  InputSystem Input;
  ButtonId Jump = Input.Controls().AddButton("Jump");
  ButtonId Fire = Input.Controls().AddButton("Fire");
  AxisId Steer = Input.Controls().AddAxis("Steer");
  AxisId Climb = Input.Controls().AddAxis("Climb");
  const InputControls& C = Input.Controls();
  void Tick() { Input.Poll(0, 1 / 60.f); }
};

TEST_F(GivenMapTest, KeyboardDrivesTheTableItWasGivenAndResetsToIt) {
  const KeyBinding table[] = {KeyBinding::ForButton(SDL_SCANCODE_Z, Jump),
                              KeyBinding::ForAxis(SDL_SCANCODE_Q, Steer, -1),
                              KeyBinding::ForAxis(SDL_SCANCODE_E, Steer, 1)};
  auto& keys = Input.AddSource(std::make_unique<KeyboardSource>(table));
  auto& bare = Input.AddSource(std::make_unique<KeyboardSource>());
  EXPECT_FALSE(bare.IsBound(SDL_SCANCODE_Z));  // no table, no keys

  keys.HandleEvent(test::KeyEvent(SDL_SCANCODE_Z, true));
  keys.HandleEvent(test::KeyEvent(SDL_SCANCODE_E, true));
  EXPECT_FALSE(keys.HandleEvent(test::KeyEvent(SDL_SCANCODE_J, true)));  // not in the table
  Tick();
  EXPECT_TRUE(C.IsPressed(Jump));
  EXPECT_FALSE(C.IsHeld(Fire));
  EXPECT_FLOAT_EQ(C.Axis(Steer), 1);

  keys.Bind(SDL_SCANCODE_Z, Fire);
  keys.Unbind(SDL_SCANCODE_E);
  Tick();
  EXPECT_TRUE(C.IsPressed(Fire));
  EXPECT_TRUE(C.IsReleased(Jump));
  EXPECT_FLOAT_EQ(C.Axis(Steer), 0);

  keys.ResetToDefaults();
  Tick();
  EXPECT_TRUE(C.IsPressed(Jump));
  EXPECT_TRUE(C.IsReleased(Fire));
  EXPECT_FLOAT_EQ(C.Axis(Steer), 1);
}

TEST_F(GivenMapTest, TouchStickDrivesTheLayoutsAxesAndButtonsTheirControls) {
  TouchLayout layout;
  layout.StickX = Climb;  // crossed on purpose: the layout decides, not the order
  layout.StickY = Steer;
  layout.Buttons = {{Fire, {1700, 860}, 100}};
  auto& touch = Input.AddSource(std::make_unique<TouchControls>(layout));
  touch.PointerDown(1, {300, 700});
  touch.PointerMove(1, {300 + layout.StickRadius, 700});
  touch.PointerDown(2, {1700, 860});
  Tick();
  EXPECT_FLOAT_EQ(C.Axis(Climb), 1);
  EXPECT_FLOAT_EQ(C.Axis(Steer), 0);
  EXPECT_TRUE(C.IsPressed(Fire));
  EXPECT_FALSE(C.IsHeld(Jump));

  // Without axes in the layout the stick moves nothing, and the buttons still work.
  InputSystem plain;
  ButtonId only = plain.Controls().AddButton("Only");
  auto& bare = plain.AddSource(std::make_unique<TouchControls>(TouchLayout{}));
  EXPECT_TRUE(bare.Buttons().empty());
  bare.PointerDown(1, {300, 700});
  bare.PointerMove(1, {400, 700});
  plain.Poll(0, 1 / 60.f);
  EXPECT_FLOAT_EQ(plain.Controls().Axis(AxisId{0}), 0);
  EXPECT_FALSE(plain.Controls().IsHeld(only));
}

}  // namespace
}  // namespace eng
