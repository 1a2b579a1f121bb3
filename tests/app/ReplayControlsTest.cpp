// The replay's bar in the window: keys, pads and the bar's own buttons steer the replay; every
// other press is kept from the recorded game.
#include <gtest/gtest.h>

#include "app/ReplayControls.h"
#include "engine/ui/UiCanvas.h"

namespace {

SDL_Event Key(SDL_Scancode code) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = code;
  return e;
}

SDL_Event Pad(SDL_GameControllerButton button) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERBUTTONDOWN;
  e.cbutton.button = static_cast<Uint8>(button);
  return e;
}

SDL_Event Mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

struct ReplayBar : ::testing::Test {
  eng::UiCanvas Canvas;
  app::ReplayControls Bar{Canvas, 30};
  void SetUp() override {
    Canvas.SetViewSize(1920, 1080);
    Canvas.Update(0);
  }
  // A click at a window point, as the window hands it on: to the bar first, then the canvas.
  bool Click(int x, int y) {
    const SDL_Event down = Mouse(SDL_MOUSEBUTTONDOWN, x, y);
    const bool isTaken = Bar.HandleEvent(down);
    if (!isTaken) Canvas.HandleEvent(down);
    const SDL_Event up = Mouse(SDL_MOUSEBUTTONUP, x, y);
    if (!Bar.HandleEvent(up)) Canvas.HandleEvent(up);
    Canvas.Update(1.f / 60);
    return isTaken;
  }
};

}  // namespace

TEST_F(ReplayBar, KeysAndPadsPauseStepAndChangeTheSpeedWithinItsRange) {
  EXPECT_FALSE(Bar.IsPaused());
  EXPECT_DOUBLE_EQ(Bar.Speed(), 1);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(Bar.HandleEvent(Key(SDL_SCANCODE_UP)));
  EXPECT_DOUBLE_EQ(Bar.Speed(), 4) << "4x at most";
  for (int i = 0; i < 6; ++i) Bar.HandleEvent(Pad(SDL_CONTROLLER_BUTTON_LEFTSHOULDER));
  EXPECT_DOUBLE_EQ(Bar.Speed(), 0.25) << "0.25x at least";
  Bar.HandleEvent(Key(SDL_SCANCODE_SPACE));
  EXPECT_TRUE(Bar.IsPaused());
  Bar.HandleEvent(Pad(SDL_CONTROLLER_BUTTON_A));
  EXPECT_FALSE(Bar.IsPaused());
  // A frame on pauses, and each press is one frame.
  Bar.HandleEvent(Key(SDL_SCANCODE_RIGHT));
  Bar.HandleEvent(Pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
  EXPECT_TRUE(Bar.IsPaused());
  EXPECT_EQ(Bar.TakeSteps(), 2);
  EXPECT_EQ(Bar.TakeSteps(), 0);
  // Over: it stands still, steps do nothing, and the way out stays.
  Bar.SetOver();
  Bar.HandleEvent(Key(SDL_SCANCODE_SPACE));
  Bar.HandleEvent(Key(SDL_SCANCODE_PERIOD));
  EXPECT_TRUE(Bar.IsPaused());
  EXPECT_EQ(Bar.TakeSteps(), 0);
  EXPECT_FALSE(Bar.IsLeaving());
  Bar.HandleEvent(Pad(SDL_CONTROLLER_BUTTON_B));
  EXPECT_TRUE(Bar.IsLeaving());
}

TEST_F(ReplayBar, OnlyTheBarsButtonsTakeClicksAndEveryKeyIsKeptFromTheGame) {
  // The pause button sits left of the bar's middle, near the bottom of the screen.
  EXPECT_FALSE(Click(700, 1002)) << "a press on the bar reaches its button";
  EXPECT_TRUE(Bar.IsPaused());
  EXPECT_FALSE(Click(1590, 1002));
  EXPECT_TRUE(Bar.IsLeaving()) << "QUIT";
  EXPECT_TRUE(Click(960, 300)) << "a press on the game is taken away from it";
  for (SDL_Scancode code : {SDL_SCANCODE_J, SDL_SCANCODE_A, SDL_SCANCODE_RETURN})
    EXPECT_TRUE(Bar.HandleEvent(Key(code))) << code;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_FALSE(Bar.HandleEvent(quit)) << "closing the window still closes it";
}
