#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/input/GamepadSource.h"
#include "engine/input/InputSystem.h"
#include "game/controls/FightInput.h"
#include "game/controls/KeyRemap.h"
#include "game/ui/UiControls.h"

namespace eng {
namespace {

using namespace test;

// SDL's virtual controllers stand in for real pads: plugging, pulling, buttons, sticks and
// rumble go through the same SDL events and calls as hardware.
struct RumbleLog {
  int Count = 0;
  Uint16 Low = 0, High = 0;
};

int RecordRumble(void* userdata, Uint16 low, Uint16 high) {
  auto* log = static_cast<RumbleLog*>(userdata);
  ++log->Count;
  log->Low = low;
  log->High = high;
  return 0;
}

class GamepadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    Drain();
  }
  void TearDown() override {
    for (int i = SDL_NumJoysticks() - 1; i >= 0; --i)
      if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
    Drain();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  void Drain() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
  }
  // Plugs a virtual pad in and returns its joystick (for setting buttons and axes).
  SDL_Joystick* Plug(RumbleLog* log = nullptr) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.userdata = log;
    desc.Rumble = RecordRumble;
    int index = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(index, 0) << SDL_GetError();
    Pump();
    // The app never opens joysticks itself; this handle only drives the virtual device.
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    EXPECT_NE(joystick, nullptr);
    // A real pad's triggers rest at 0; a virtual one's raw axes start half way.
    Trigger(joystick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
    Trigger(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    return joystick;
  }
  void Unplug(SDL_Joystick* joystick) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == SDL_JoystickInstanceID(joystick)) {
        SDL_JoystickDetachVirtual(i);
        break;
      }
    Pump();
  }
  void Pump() {
    SDL_GameControllerUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) Input.HandleEvent(e);
  }
  void Button(SDL_Joystick* j, SDL_GameControllerButton b, bool down) {
    SDL_JoystickSetVirtualButton(j, b, down ? 1 : 0);
    Pump();
  }
  void Axis(SDL_Joystick* j, SDL_GameControllerAxis a, Sint16 v) {
    SDL_JoystickSetVirtualAxis(j, a, v);
    Pump();
  }
  // A trigger at `value` of SDL's 0..32767 (the virtual pad's raw axis spans the whole range).
  void Trigger(SDL_Joystick* j, SDL_GameControllerAxis a, int value, bool pump = true) {
    SDL_JoystickSetVirtualAxis(j, a,
                               static_cast<Sint16>(std::clamp(value * 2 - 32768, -32768, 32767)));
    if (pump) Pump();
  }
  void Tick() { Input.Poll(0, 1 / 60.f); }

  InputSystem Input;
  const InputControls& C = WithFightControls(Input.Controls());
  GamepadSource& Pads =
      Input.AddSource(std::make_unique<GamepadSource>(torvik::FightControls::Pad()));
};

TEST_F(GamepadTest, ButtonsMapToNamedControlsWithEdges) {
  SDL_Joystick* pad = Plug();
  ASSERT_EQ(Pads.PadCount(), 1);
  const std::pair<SDL_GameControllerButton, ButtonId> map[] = {
      {SDL_CONTROLLER_BUTTON_A, Attack},           {SDL_CONTROLLER_BUTTON_B, Dash},
      {SDL_CONTROLLER_BUTTON_X, NormalSkill},      {SDL_CONTROLLER_BUTTON_Y, Gong},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Guard}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Ultimate},
  };
  for (auto [button, control] : map) {
    Button(pad, button, true);
    Tick();
    EXPECT_TRUE(C.IsPressed(control)) << SDL_GameControllerGetStringForButton(button);
    Tick();
    EXPECT_FALSE(C.IsPressed(control));
    EXPECT_TRUE(C.IsHeld(control));
    Button(pad, button, false);
    Tick();
    EXPECT_TRUE(C.IsReleased(control)) << SDL_GameControllerGetStringForButton(button);
    EXPECT_FALSE(C.IsHeld(control));
  }
}

TEST_F(GamepadTest, TapBetweenTicksIsOnePress) {
  SDL_Joystick* pad = Plug();
  Button(pad, SDL_CONTROLLER_BUTTON_A, true);
  Button(pad, SDL_CONTROLLER_BUTTON_A, false);
  Tick();
  EXPECT_TRUE(C.IsPressed(Attack));
  Tick();
  EXPECT_TRUE(C.IsReleased(Attack));
}

TEST_F(GamepadTest, LeftStickHasARadialDeadZoneAndUpIsPositive) {
  SDL_Joystick* pad = Plug();
  Pads.SetDeadZone(0.25f);
  struct Case {
    Sint16 X, Y;  // SDL: y grows downwards
    float MoveX, MoveY;
  };
  const Case cases[] = {
      {0, 0, 0, 0},
      {6000, 0, 0, 0},     // 0.18 of the travel: inside the dead zone
      {32767, 0, 1, 0},    // full right
      {-32768, 0, -1, 0},  // full left, clamped from -1.00003
      {0, -32768, 0, 1},   // stick up is +MoveY
      {0, 32767, 0, -1},
      {16384, 0, (0.5f - 0.25f) / 0.75f, 0},  // rescaled past the dead zone: no jump at its edge
  };
  for (const Case& k : cases) {
    Axis(pad, SDL_CONTROLLER_AXIS_LEFTX, k.X);
    Axis(pad, SDL_CONTROLLER_AXIS_LEFTY, k.Y);
    Tick();
    EXPECT_NEAR(C.Axis(MoveX), k.MoveX, 1e-3) << k.X << "," << k.Y;
    EXPECT_NEAR(C.Axis(MoveY), k.MoveY, 1e-3) << k.X << "," << k.Y;
  }

  // Each axis alone is inside the dead zone, but the push is not: the length decides, and the
  // direction is kept.
  Axis(pad, SDL_CONTROLLER_AXIS_LEFTX, 8000);
  Axis(pad, SDL_CONTROLLER_AXIS_LEFTY, -8000);
  Tick();
  float raw = std::sqrt(2.f) * 8000 / 32767.f;
  EXPECT_GT(C.Axis(MoveX), 0.f);
  EXPECT_FLOAT_EQ(C.Axis(MoveX), C.Axis(MoveY));
  EXPECT_NEAR(std::hypot(C.Axis(MoveX), C.Axis(MoveY)), (raw - 0.25f) / 0.75f, 1e-3);
}

TEST_F(GamepadTest, DpadDrivesTheAxesAndBeatsASmallStickPush) {
  SDL_Joystick* pad = Plug();
  Axis(pad, SDL_CONTROLLER_AXIS_LEFTX, 20000);  // about 0.48 after the dead zone
  Button(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  Button(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  Tick();
  EXPECT_FLOAT_EQ(C.Axis(MoveX), -1);
  EXPECT_FLOAT_EQ(C.Axis(MoveY), 1);
  Button(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
  Button(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, false);
  Tick();
  EXPECT_NEAR(C.Axis(MoveX), (20000 / 32767.f - 0.25f) / 0.75f, 1e-3);
  EXPECT_FLOAT_EQ(C.Axis(MoveY), 0);
}

TEST_F(GamepadTest, PadsComeAndGoAtAnyTime) {
  SDL_Joystick* first = Plug();
  SDL_Joystick* second = Plug();
  ASSERT_EQ(Pads.PadCount(), 2);
  Button(first, SDL_CONTROLLER_BUTTON_Y, true);
  Button(second, SDL_CONTROLLER_BUTTON_B, true);
  Tick();
  EXPECT_TRUE(C.IsHeld(Gong));
  EXPECT_TRUE(C.IsHeld(Dash));

  // Pulling a pad out lets go of what it held; the other keeps working.
  Unplug(first);
  EXPECT_EQ(Pads.PadCount(), 1);
  Tick();
  EXPECT_TRUE(C.IsReleased(Gong));
  EXPECT_TRUE(C.IsHeld(Dash));

  SDL_Joystick* third = Plug();
  EXPECT_EQ(Pads.PadCount(), 2);
  Button(third, SDL_CONTROLLER_BUTTON_A, true);
  Tick();
  EXPECT_TRUE(C.IsPressed(Attack));
}

TEST_F(GamepadTest, OpenAttachedTakesPadsPluggedBeforeTheSourceExisted) {
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  ASSERT_GE(SDL_JoystickAttachVirtualEx(&desc), 0);
  Drain();  // the added event went by unseen
  EXPECT_EQ(Pads.PadCount(), 0);
  Pads.OpenAttached();
  Pads.OpenAttached();
  EXPECT_EQ(Pads.PadCount(), 1);
}

TEST_F(GamepadTest, ImpactsRumbleEveryPadWeakOrStrong) {
  EXPECT_FALSE(Pads.LightImpact());  // no pad: nothing to shake
  RumbleLog log;
  Plug(&log);
  EXPECT_TRUE(Pads.LightImpact());
  EXPECT_EQ(log.Count, 1);
  Uint16 lightHigh = log.High;
  EXPECT_GT(lightHigh, 0);
  EXPECT_TRUE(Pads.MediumImpact());
  EXPECT_EQ(log.Count, 2);
  EXPECT_GT(log.High, lightHigh);
  EXPECT_GT(log.Low, 0);
  Pads.Rumble(2.f, -1.f, 50);  // strengths are clamped to the motor range
  EXPECT_EQ(log.Low, 65535);
  EXPECT_EQ(log.High, 0);
}

// The player's own pad buttons, as the settings file names them, drive the fight from the pad's
// real button events; what cannot be applied is named and changes nothing.
TEST_F(GamepadTest, RemappedPadButtonsDriveTheirNewControls) {
  torvik::UiControls::Register(Input.Controls());
  torvik::UiControls::BindPad(Pads, Input.Controls());
  const auto faults = torvik::KeyRemap::Apply(Pads, {{"Attack", "x"},
                                                     {"Guard", "rightstick"},
                                                     {"Dash", "start"},
                                                     {"Gong", "nosuch"},
                                                     {"Jump", "a"},
                                                     {"MoveUp", "y"}});
  ASSERT_EQ(faults.size(), 4u);
  EXPECT_NE(faults[0].find("start is kept for the game"), std::string::npos) << faults[0];
  EXPECT_NE(faults[1].find("unknown pad button 'nosuch'"), std::string::npos) << faults[1];
  EXPECT_NE(faults[2].find("'Jump' is not a fight button"), std::string::npos) << faults[2];
  EXPECT_NE(faults[3].find("moving is the stick"), std::string::npos) << faults[3];
  SDL_Joystick* pad = Plug();
  auto drives = [&](SDL_GameControllerButton button, ButtonId control) {
    Button(pad, button, true);
    Tick();
    const bool pressed = C.IsPressed(control);
    Button(pad, button, false);
    Tick();
    return pressed;
  };
  EXPECT_TRUE(drives(SDL_CONTROLLER_BUTTON_X, Attack));
  EXPECT_FALSE(drives(SDL_CONTROLLER_BUTTON_A, Attack)) << "the default button is gone";
  EXPECT_FALSE(drives(SDL_CONTROLLER_BUTTON_X, NormalSkill)) << "X moved to Attack";
  EXPECT_TRUE(drives(SDL_CONTROLLER_BUTTON_RIGHTSTICK, Guard));
  EXPECT_FALSE(drives(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Guard));
  EXPECT_TRUE(drives(SDL_CONTROLLER_BUTTON_B, Dash)) << "a refused entry changes nothing";
  EXPECT_TRUE(drives(SDL_CONTROLLER_BUTTON_Y, Gong));
  const auto pause = Input.Controls().FindButton(torvik::UiControls::Pause);
  ASSERT_TRUE(pause);
  EXPECT_TRUE(drives(SDL_CONTROLLER_BUTTON_START, *pause)) << "Start still pauses";
}

// A hand-written map that takes Attack's only button leaves a pad player nothing to confirm the
// menus with: Attack keeps its default button, and the file's fault is named.
TEST_F(GamepadTest, APadMapNeverLeavesTheMenusWithoutAConfirm) {
  const auto faults = torvik::KeyRemap::Apply(Pads, {{"Dash", "a"}});
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].find("confirm"), std::string::npos) << faults[0];
  SDL_Joystick* pad = Plug();
  Button(pad, SDL_CONTROLLER_BUTTON_A, true);
  Tick();
  EXPECT_TRUE(C.IsPressed(Attack));
  EXPECT_FALSE(C.IsPressed(Dash));
}

// A trigger bound like a button: pressed past half its travel, let go only under 0.3, so a
// resting trigger's drift never fires and one held near the line does not chatter.
TEST_F(GamepadTest, TriggersPressPastAThresholdWithHysteresis) {
  const auto faults =
      torvik::KeyRemap::Apply(Pads, {{"Guard", "righttrigger"}, {"Ultimate", "lefttrigger"}});
  EXPECT_TRUE(faults.empty()) << faults.front();
  SDL_Joystick* pad = Plug();
  struct Step {
    Sint16 Value;
    bool Held, Pressed;
  };
  const Step steps[] = {
      {0, false, false},     {2500, false, false}, {900, false, false},   // drift at rest
      {16000, false, false},                                              // 0.49: not yet
      {16500, true, true},                                                // past half
      {11000, true, false},  {16500, true, false}, {11000, true, false},  // wobbling: held
      {9500, false, false},                                               // under 0.3: let go
      {15000, false, false},                                              // not yet again
      {32767, true, true},   {0, false, false},
  };
  for (SDL_GameControllerAxis axis :
       {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_CONTROLLER_AXIS_TRIGGERLEFT}) {
    const ButtonId control = axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT ? Guard : Ultimate;
    for (const Step& step : steps) {
      Trigger(pad, axis, step.Value);
      Tick();
      EXPECT_EQ(C.IsHeld(control), step.Held) << axis << " at " << step.Value;
      EXPECT_EQ(C.IsPressed(control), step.Pressed) << axis << " at " << step.Value;
    }
  }
  // The shoulders the triggers' controls had by default are gone; an unbound trigger drives
  // nothing.
  Button(pad, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
  Tick();
  EXPECT_FALSE(C.IsHeld(Guard));
  Button(pad, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false);
  Pads.ResetToDefaults();
  Trigger(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  Tick();
  EXPECT_FALSE(C.IsHeld(Guard));
}

// A trigger pulled and let go between two ticks is one press, as a tapped button is.
TEST_F(GamepadTest, ATriggerTapBetweenTicksIsOnePress) {
  torvik::KeyRemap::Apply(Pads, {{"Attack", "righttrigger"}});
  SDL_Joystick* pad = Plug();
  Trigger(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000);
  Trigger(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
  Tick();
  EXPECT_TRUE(C.IsPressed(Attack));
  Tick();
  EXPECT_TRUE(C.IsReleased(Attack));
}

// A press that went to a page (the controls page taking a new button) drives nothing, however
// far the trigger then travels, until it is let go; the next pull works again.
TEST_F(GamepadTest, APressTakenByAPageDrivesNothingUntilLetGo) {
  torvik::KeyRemap::Apply(Pads, {{"Dash", "lefttrigger"}});
  SDL_Joystick* pad = Plug();
  int taken = 0;
  auto pumpTaking = [&] {
    SDL_GameControllerUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      const int press = Pads.PressOf(e);
      if (press == PadInput::kNone) {
        Input.HandleEvent(e);
        continue;
      }
      EXPECT_EQ(press, PadInput::kLeftTrigger);
      ++taken;
      Pads.HandleTaken(e);
    }
  };
  for (int v : {20000, 26000, 32767}) {
    Trigger(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, v, false);
    pumpTaking();
    Tick();
    EXPECT_FALSE(C.IsHeld(Dash)) << v;
  }
  EXPECT_EQ(taken, 1) << "one pull is one press";
  Trigger(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
  Tick();
  EXPECT_FALSE(C.IsReleased(Dash));
  Trigger(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
  Tick();
  EXPECT_TRUE(C.IsPressed(Dash));
}

}  // namespace
}  // namespace eng
