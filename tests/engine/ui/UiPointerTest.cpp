#include <gtest/gtest.h>

#include "engine/input/InputEvents.h"
#include "engine/input/TouchControls.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiCanvas.h"

using namespace eng;

namespace {

// A 1920x1080 view: window points and reference pixels coincide.
struct PointerFixture : ::testing::Test {
  UiCanvas canvas;
  CanvasGroup* page = nullptr;
  Button* button = nullptr;
  int clicks = 0;
  void SetUp() override {
    page = &canvas.Root().Add<CanvasGroup>();
    button = &page->Add<Button>();
    button->Place({0, 0}, {100, 100}, {200, 80});  // x 100..300, y 100..180
    button->OnClick.Add([this] { ++clicks; });
    canvas.Update(0);
  }
  void Tap(Vec2 down, Vec2 up, std::int64_t id = 1) {
    canvas.PointerDown(id, down);
    canvas.PointerMove(id, up);
    canvas.PointerUp(id);
  }
};

}  // namespace

TEST_F(PointerFixture, ClickNeedsPressAndReleaseInsideAnInteractableButton) {
  struct Case {
    const char* Name;
    Vec2 Down, Up;
    bool IsInteractable, IsGroupInteractable;
    int Clicks;
  };
  const Case cases[] = {
      {"inside, inside", {150, 140}, {160, 150}, true, true, 1},
      {"press inside, release outside", {150, 140}, {150, 400}, true, true, 0},
      {"press outside, release inside", {50, 140}, {150, 140}, true, true, 0},
      {"button disabled", {150, 140}, {150, 140}, false, true, 0},
      {"group not interactable", {150, 140}, {150, 140}, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    clicks = 0;
    button->IsInteractable = c.IsInteractable;
    page->IsInteractable = c.IsGroupInteractable;
    canvas.Update(0);
    Tap(c.Down, c.Up);
    EXPECT_EQ(clicks, c.Clicks);
    EXPECT_FALSE(button->IsPressed());
  }
}

TEST_F(PointerFixture, PressedFeedbackFollowsThePointerOnUnscaledTime) {
  canvas.PointerDown(1, {150, 140});
  EXPECT_TRUE(button->IsPressed());
  for (int i = 0; i < 10; ++i) canvas.Update(1.f / 60);
  EXPECT_NEAR(button->Scale, 0.92f, 1e-4f);
  EXPECT_NEAR(button->Rect().W, 200 * 0.92f, 1e-3f);
  canvas.PointerMove(1, {150, 600});  // slid off: released look, still held
  EXPECT_FALSE(button->IsPressed());
  canvas.PointerMove(1, {150, 150});  // back on
  EXPECT_TRUE(button->IsPressed());
  canvas.PointerUp(1);
  EXPECT_EQ(clicks, 1);
  for (int i = 0; i < 10; ++i) canvas.Update(1.f / 60);
  EXPECT_FLOAT_EQ(button->Scale, 1);
}

TEST_F(PointerFixture, TwoFingersOnOneButtonClickOncePerRelease) {
  canvas.PointerDown(1, {120, 120});
  canvas.PointerDown(2, {280, 160});
  canvas.PointerUp(1);
  EXPECT_TRUE(button->IsPressed());
  canvas.PointerUp(2);
  EXPECT_FALSE(button->IsPressed());
  EXPECT_EQ(clicks, 2);
}

TEST_F(PointerFixture, GroupThatDoesNotBlockRaycastsLetsPointersThrough) {
  auto& overlay = canvas.Root().Add<CanvasGroup>();
  Image& veil = overlay.Add<Image>();
  veil.Stretch();
  veil.IsRaycastTarget = true;  // a full-screen panel: swallows every pointer
  canvas.Update(0);
  EXPECT_TRUE(canvas.PointerDown(1, {150, 140}));
  canvas.PointerUp(1);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(canvas.Raycast({150, 140}), &veil);

  overlay.IsBlockingRaycasts = false;
  Tap({150, 140}, {150, 140});
  EXPECT_EQ(clicks, 1);
  overlay.IsBlockingRaycasts = true;
  overlay.SetActive(false);  // inactive widgets are never hit
  Tap({150, 140}, {150, 140});
  EXPECT_EQ(clicks, 2);
}

TEST_F(PointerFixture, PopupOpeningOverAHeldButtonStopsItsClick) {
  canvas.PointerDown(1, {150, 140});
  Image& popup = canvas.Root().Add<Image>();
  popup.Stretch();
  popup.IsRaycastTarget = true;
  canvas.Update(0);
  canvas.PointerUp(1);
  EXPECT_EQ(clicks, 0);
}

TEST_F(PointerFixture, ClickCallbacksMayChangeTheirOwnList) {
  UiCallbackList::Handle self = 0;
  int later = 0;
  self = button->OnClick.Add([&] {
    button->OnClick.Remove(self);
    button->OnClick.Add([&] { ++later; });
  });
  Tap({150, 140}, {150, 140});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(later, 0);
  Tap({150, 140}, {150, 140});
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(later, 1);
}

TEST_F(PointerFixture, RemovingAHeldButtonIsSafe) {
  canvas.PointerDown(1, {150, 140});
  page->Remove(*button);
  button = nullptr;
  canvas.Update(0);
  EXPECT_TRUE(canvas.PointerUp(1));
  EXPECT_EQ(clicks, 0);
}

// The canvas is asked first; what it does not take reaches the on-screen controls, finger by
// finger.
TEST(UiCanvasHandOff, ControlsGetOnlyThePointersTheCanvasLeaves) {
  UiCanvas canvas;
  TouchControls controls;
  canvas.SetViewSize(1280, 720);
  controls.SetViewSize(1280, 720);
  Button& pause = canvas.Root().Add<Button>();
  pause.Place({0, 0}, {40, 40}, {120, 120});  // reference 40..160 -> window 26..106
  int pauses = 0;
  pause.OnClick.Add([&] { ++pauses; });
  canvas.Update(0);
  auto route = [&](const SDL_Event& e) {
    if (!canvas.HandleEvent(e)) controls.HandleEvent(e);
  };
  using test::Finger;
  // Finger 7 on the pause button: the stick region below it never sees it.
  route(Finger(SDL_FINGERDOWN, 7, 60.f / 1280, 60.f / 720));
  EXPECT_TRUE(canvas.IsPointerOwned(7));
  EXPECT_FALSE(controls.Stick().IsActive);
  // Finger 8 on the stick region: the canvas lets it through, and its moves too.
  route(Finger(SDL_FINGERDOWN, 8, 200.f / 1280, 500.f / 720));
  EXPECT_FALSE(canvas.IsPointerOwned(8));
  EXPECT_TRUE(controls.Stick().IsActive);
  route(Finger(SDL_FINGERMOTION, 8, 260.f / 1280, 500.f / 720));
  EXPECT_GT(controls.StickValue().x, 0.3f);
  route(Finger(SDL_FINGERUP, 7, 60.f / 1280, 60.f / 720));
  EXPECT_EQ(pauses, 1);
  EXPECT_TRUE(controls.Stick().IsActive);
  route(Finger(SDL_FINGERUP, 8, 260.f / 1280, 500.f / 720));
  EXPECT_FALSE(controls.Stick().IsActive);

  // The mouse works the same way, at the window's own coordinates.
  route(test::MouseButton(true, 60, 60));
  route(test::MouseButton(false, 60, 60));
  EXPECT_EQ(pauses, 2);
}

// The interface scale shrinks or grows the widgets about the centre; a widget anchored to a
// corner stays in it, and a press lands on the widget where it is drawn.
TEST(UiScale, CornerWidgetsKeepTheirCornerAndTakeTheirPresses) {
  for (float scale : {0.6f, 1.f, 1.2f}) {
    SCOPED_TRACE(scale);
    UiCanvas canvas;
    canvas.SetViewSize(1280, 720);
    canvas.SetUiScale(scale);
    auto& corner = canvas.Root().Add<Button>();
    corner.Place({1, 1}, {-20, -20}, {200, 100});  // 20 in from the bottom right corner
    corner.Pivot = {1, 1};
    int clicks = 0;
    corner.OnClick.Add([&] { ++clicks; });
    canvas.Update(0);
    const UiRect r = corner.Rect();
    const UiRect visible = canvas.VisibleRect();
    EXPECT_NEAR(r.W, 200 * scale, 0.01f);
    EXPECT_NEAR(r.X + r.W, visible.X + visible.W - 20 * scale, 0.01f);
    EXPECT_NEAR(r.Y + r.H, visible.Y + visible.H - 20 * scale, 0.01f);
    const Vec2 centre = canvas.ReferenceToView({r.X + r.W / 2, r.Y + r.H / 2});
    canvas.PointerDown(1, centre);
    canvas.PointerUp(1);
    EXPECT_EQ(clicks, 1);
  }
}
