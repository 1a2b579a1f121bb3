#include <gtest/gtest.h>

#include "engine/input/InputEvents.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchControls.h"
#include "game/controls/FightInput.h"

namespace eng {
namespace {

using namespace test;
using test::Finger;
using test::MouseButton;
using test::MouseMotion;

class TouchTest : public ::testing::Test {
 protected:
  InputSystem Input;
  const InputControls& C = WithFightControls(Input.Controls());
  TouchControls& Touch = Input.AddSource(std::make_unique<TouchControls>(FightTouchFile(C).Layout));

  void Tick() { Input.Poll(0, 1 / 60.f); }
  Vec2 CenterOf(ButtonId id) const {
    for (const TouchButtonView& b : Touch.Buttons())
      if (b.Button == id) return b.Center;
    ADD_FAILURE() << "no button " << id.Index;
    return {};
  }
  // Finger events carry fractions of the window.
  void FingerAt(Uint32 type, std::int64_t finger, Vec2 px) {
    Input.HandleEvent(Finger(type, finger, px.x / Touch.ViewWidth(), px.y / Touch.ViewHeight()));
  }
  int HeldCount() const {
    int n = 0;
    for (int i = 0; i < C.ButtonCount(); ++i) n += C.IsHeld(ButtonId{i});
    return n;
  }
};

TEST_F(TouchTest, LayoutScalesToTheWindowAndKeepsButtonsApartOnTheRight) {
  struct Size {
    int W, H;
  };
  const Size sizes[] = {{1920, 1080}, {1280, 720}, {2400, 1080}, {1024, 768}, {2778, 1284}};
  for (Size s : sizes) {
    Touch.SetViewSize(s.W, s.H);
    float scale = std::min(s.W / 1920.f, s.H / 1080.f);
    EXPECT_FLOAT_EQ(Touch.Scale(), scale);
    auto buttons = Touch.Buttons();
    ASSERT_EQ(buttons.size(), 6u);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      const auto& b = buttons[i];
      EXPECT_GT(b.Center.x - b.Radius, s.W * 0.5f) << s.W << "x" << s.H << " button " << i;
      EXPECT_LE(b.Center.x + b.Radius, float(s.W)) << s.W << "x" << s.H << " button " << i;
      EXPECT_LE(b.Center.y + b.Radius, float(s.H)) << s.W << "x" << s.H << " button " << i;
      EXPECT_GE(b.Center.y - b.Radius, 0.f);
      for (std::size_t j = i + 1; j < buttons.size(); ++j)
        EXPECT_GT(Vec2::Distance(b.Center, buttons[j].Center), b.Radius + buttons[j].Radius)
            << s.W << "x" << s.H << " buttons " << i << " and " << j;
    }
    EXPECT_FLOAT_EQ(Touch.Stick().Radius, 140 * scale);
    EXPECT_FLOAT_EQ(Touch.Stick().Region.W, s.W * 0.5f);
  }
  // Anchored to the bottom-right corner: a wide phone keeps the cluster at its right edge.
  Touch.SetViewSize(2400, 1080);
  EXPECT_FLOAT_EQ(CenterOf(Attack).x, 2400 - (1920 - 1700));
  Touch.SetViewSize(1280, 720);
  EXPECT_FLOAT_EQ(CenterOf(Attack).x, 1700 * 2 / 3.f);
  EXPECT_FLOAT_EQ(CenterOf(Attack).y, 860 * 2 / 3.f);
  // The window telling its new size re-lays the controls out.
  Input.HandleEvent(test::WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 960, 540));
  EXPECT_EQ(Touch.ViewWidth(), 960);
  EXPECT_FLOAT_EQ(CenterOf(Attack).x, 1700 / 2.f);
}

TEST_F(TouchTest, EachButtonIsPressedWhereItIsDrawn) {
  for (const TouchButtonView& view : Touch.Buttons()) {
    ButtonId id = view.Button;
    Input.HandleEvent(MouseButton(true, int(view.Center.x), int(view.Center.y)));
    EXPECT_TRUE(Touch.Buttons()[&view - Touch.Buttons().data()].IsPressed);
    Tick();
    EXPECT_TRUE(C.IsPressed(id)) << C.ButtonName(id);
    EXPECT_EQ(HeldCount(), 1) << C.ButtonName(id);
    Input.HandleEvent(MouseButton(false, int(view.Center.x), int(view.Center.y)));
    Tick();
    EXPECT_TRUE(C.IsReleased(id)) << C.ButtonName(id);
  }
}

TEST_F(TouchTest, StickAppearsUnderTheThumbAndClampsTheKnob) {
  const TouchStickView& stick = Touch.Stick();
  EXPECT_FALSE(stick.IsActive);
  Input.HandleEvent(MouseButton(true, 500, 700));
  EXPECT_TRUE(stick.IsActive);
  EXPECT_EQ(stick.Base, Vec2(500, 700));
  Tick();
  EXPECT_EQ(C.Axis(MoveX), 0.f);

  struct Case {
    int X, Y;
    float MoveX, MoveY;
  };
  const float half = (0.5f - 0.12f) / 0.88f;  // past the jitter dead zone, rescaled
  const Case cases[] = {
      {570, 700, half, 0},       // half the radius to the right
      {500, 630, 0, half},       // up the screen is +MoveY
      {500, 700 + 140, 0, -1},   // full travel down
      {510, 700, 0, 0},          // inside the dead zone
      {500 - 1000, 700, -1, 0},  // far past the rim: clamped
      {500 + 1000, 700 - 1000, 0.70710678f, 0.70710678f},
  };
  for (const Case& k : cases) {
    Input.HandleEvent(MouseMotion(k.X, k.Y));
    Tick();
    EXPECT_NEAR(C.Axis(MoveX), k.MoveX, 1e-4) << k.X << "," << k.Y;
    EXPECT_NEAR(C.Axis(MoveY), k.MoveY, 1e-4) << k.X << "," << k.Y;
    EXPECT_LE(Vec2::Distance(stick.Knob, stick.Base), stick.Radius + 1e-3f);
  }
  Input.HandleEvent(MouseButton(false, 0, 0));
  EXPECT_FALSE(stick.IsActive);
  EXPECT_EQ(stick.Knob, stick.Base);  // back at rest for drawing
  Tick();
  EXPECT_EQ(C.Axis(MoveX), 0.f);
  EXPECT_EQ(C.Axis(MoveY), 0.f);
  EXPECT_EQ(HeldCount(), 0);
}

TEST_F(TouchTest, StickRegionIsTheLeftHalfBelowTheTopBand) {
  const std::pair<Vec2, bool> landings[] = {
      {{100, 1000}, true},
      {{959, 600}, true},
      {{961, 600}, false},  // right half: no stick
      {{300, 100}, false},  // the HUD band
  };
  for (auto [at, takesStick] : landings) {
    EXPECT_EQ(Touch.PointerDown(7, at), takesStick) << at.x << "," << at.y;
    EXPECT_EQ(Touch.Stick().IsActive, takesStick);
    Touch.PointerUp(7);
  }
}

TEST_F(TouchTest, OneFingerSteersWhileAnotherPressesAttack) {
  Touch.SetViewSize(1280, 720);
  const float r = Touch.Stick().Radius;
  FingerAt(SDL_FINGERDOWN, 1, {300, 500});
  FingerAt(SDL_FINGERMOTION, 1, {300 + r, 500});
  FingerAt(SDL_FINGERDOWN, 2, CenterOf(Attack));
  Tick();
  EXPECT_NEAR(C.Axis(MoveX), 1, 1e-3);
  EXPECT_TRUE(C.IsPressed(Attack));

  // A third finger landing in the left half does not steal the stick, and its moves are ignored.
  FingerAt(SDL_FINGERDOWN, 3, {200, 600});
  FingerAt(SDL_FINGERMOTION, 3, {200, 600 - r});
  FingerAt(SDL_FINGERUP, 2, CenterOf(Attack));
  FingerAt(SDL_FINGERMOTION, 1, {300 - r, 500});
  Tick();
  EXPECT_TRUE(C.IsReleased(Attack));
  EXPECT_NEAR(C.Axis(MoveX), -1, 1e-3);
  EXPECT_NEAR(C.Axis(MoveY), 0, 1e-3);
  EXPECT_NEAR(Touch.Stick().Base.x, 300, 1e-3);
  EXPECT_NEAR(Touch.Stick().Base.y, 500, 1e-3);

  // Lifting the stray finger changes nothing; lifting the stick finger ends the move.
  FingerAt(SDL_FINGERUP, 3, {200, 600});
  Tick();
  EXPECT_NEAR(C.Axis(MoveX), -1, 1e-3);
  FingerAt(SDL_FINGERUP, 1, {300 - r, 500});
  Tick();
  EXPECT_EQ(C.Axis(MoveX), 0.f);
}

TEST_F(TouchTest, AFingerOwnsWhatItLandedOn) {
  // Landed on Attack, slides over Dash and off every button: Attack stays held, Dash never is.
  FingerAt(SDL_FINGERDOWN, 1, CenterOf(Attack));
  FingerAt(SDL_FINGERMOTION, 1, CenterOf(Dash));
  Tick();
  FingerAt(SDL_FINGERMOTION, 1, {100, 900});
  Tick();
  EXPECT_TRUE(C.IsHeld(Attack));
  EXPECT_FALSE(C.IsHeld(Dash));
  EXPECT_EQ(C.Axis(MoveX), 0.f);
  FingerAt(SDL_FINGERUP, 1, {100, 900});

  // Landed on the stick, slides over a button: still only the stick.
  FingerAt(SDL_FINGERDOWN, 2, {800, 900});
  FingerAt(SDL_FINGERMOTION, 2, CenterOf(NormalSkill));
  Tick();
  EXPECT_FALSE(C.IsHeld(NormalSkill));
  EXPECT_GT(C.Axis(MoveX), 0.95f);  // pushed right, to the rim

  // Two fingers on one button: held until both lift.
  FingerAt(SDL_FINGERDOWN, 3, CenterOf(Gong));
  FingerAt(SDL_FINGERDOWN, 4, CenterOf(Gong) + Vec2(10, 0));
  Tick();
  FingerAt(SDL_FINGERUP, 3, CenterOf(Gong));
  Tick();
  EXPECT_TRUE(C.IsHeld(Gong));
  FingerAt(SDL_FINGERUP, 4, CenterOf(Gong));
  Tick();
  EXPECT_TRUE(C.IsReleased(Gong));
}

TEST_F(TouchTest, TapShorterThanATickIsOnePress) {
  FingerAt(SDL_FINGERDOWN, 5, CenterOf(Ultimate));
  FingerAt(SDL_FINGERUP, 5, CenterOf(Ultimate));
  EXPECT_FALSE(Touch.Buttons()[4].IsPressed);  // nothing left to draw pressed
  Tick();
  EXPECT_TRUE(C.IsPressed(Ultimate));
  Tick();
  EXPECT_TRUE(C.IsReleased(Ultimate));
  Tick();
  EXPECT_FALSE(C.IsPressed(Ultimate) || C.IsReleased(Ultimate) || C.IsHeld(Ultimate));
}

TEST_F(TouchTest, HidingReleasesEverythingAndHiddenControlsIgnorePointers) {
  FingerAt(SDL_FINGERDOWN, 1, {300, 600});
  FingerAt(SDL_FINGERMOTION, 1, {450, 600});
  FingerAt(SDL_FINGERDOWN, 2, CenterOf(Guard));
  FingerAt(SDL_FINGERDOWN, 3, CenterOf(Dash));
  FingerAt(SDL_FINGERUP, 3, CenterOf(Dash));  // a tap still waiting for its tick
  Tick();
  ASSERT_TRUE(C.IsHeld(Guard));
  ASSERT_TRUE(C.IsPressed(Dash));
  FingerAt(SDL_FINGERDOWN, 4, CenterOf(Attack));
  FingerAt(SDL_FINGERUP, 4, CenterOf(Attack));

  Touch.Hide();
  EXPECT_FALSE(Touch.IsVisible());
  EXPECT_FALSE(Touch.Stick().IsActive);
  for (const auto& b : Touch.Buttons()) EXPECT_FALSE(b.IsPressed);
  Tick();
  EXPECT_TRUE(C.IsReleased(Guard));
  EXPECT_FALSE(C.IsPressed(Attack));  // the pending tap went with the hide
  EXPECT_EQ(C.Axis(MoveX), 0.f);

  FingerAt(SDL_FINGERDOWN, 5, CenterOf(Attack));
  FingerAt(SDL_FINGERMOTION, 1, {150, 600});
  Tick();
  EXPECT_EQ(HeldCount(), 0);
  EXPECT_EQ(C.Axis(MoveX), 0.f);

  // Shown again at once; fingers from before the hide own nothing.
  Touch.Show();
  FingerAt(SDL_FINGERMOTION, 1, {150, 600});
  FingerAt(SDL_FINGERUP, 2, CenterOf(Guard));
  Tick();
  EXPECT_EQ(HeldCount(), 0);
  EXPECT_EQ(C.Axis(MoveX), 0.f);
  FingerAt(SDL_FINGERDOWN, 6, CenterOf(Attack));
  Tick();
  EXPECT_TRUE(C.IsPressed(Attack));
}

TEST_F(TouchTest, MirroredMouseAndTouchEventsCountOnce) {
  Vec2 attack = CenterOf(Attack);
  // A touch that SDL also reports as a mouse click, and a click it also reports as a touch.
  Input.HandleEvent(MouseButton(true, int(attack.x), int(attack.y), SDL_TOUCH_MOUSEID));
  Input.HandleEvent(Finger(SDL_FINGERDOWN, 9, 0.1f, 0.8f, SDL_MOUSE_TOUCHID));
  Tick();
  EXPECT_EQ(HeldCount(), 0);
  EXPECT_FALSE(Touch.Stick().IsActive);
  // Right-clicks are not presses.
  SDL_Event right = MouseButton(true, int(attack.x), int(attack.y));
  right.button.button = SDL_BUTTON_RIGHT;
  Input.HandleEvent(right);
  Tick();
  EXPECT_EQ(HeldCount(), 0);
}

}  // namespace
}  // namespace eng
