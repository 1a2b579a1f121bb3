/*
 * Draws interface elements through a real renderer in a headless window, then checks the resulting
 * pixels or the renderer's text counters. A test changes the canvas tree, calls Frame to update
 * and draw it, and samples points with AtReference, which turns reference coordinates into view
 * pixels. A change to the tree shows only after another Frame, so each check follows one.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderFixture.h"

using namespace eng;
using eng::test::UiRenderFixture;

TEST_F(UiRenderFixture, CanvasGroupFadesWhatIsDrawn) {
  auto& group = canvas.Root().Add<CanvasGroup>();
  Image& white = group.Add<Image>();
  white.Place({0, 0}, {0, 0}, {400, 400});
  Frame(Color::Black());
  EXPECT_EQ(AtReference({200, 200}).R, 255);
  group.Alpha = 0.5f;
  Frame(Color::Black());
  // White at half alpha over black gives 255 * 0.5 = 127.5; the margin of 3 absorbs rounding.
  EXPECT_NEAR(AtReference({200, 200}).R, 128, 3);
}

// Cutting a pie out of a rectangle must leave texture coordinates SDL accepts, or the whole
// batch (everything drawn with it) is refused.
TEST_F(UiRenderFixture, RadialFillOfARectangleDrawsWithTheRest) {
  Image& pie = canvas.Root().Add<Image>();
  pie.Place({0, 0}, {600, 300}, {360, 360});
  pie.Fill = Image::FillMethod::Radial360;
  pie.Origin = Image::FillOrigin::Top;
  // 0.65 of a turn is 234 degrees from the top, which ends inside the lower left quarter (180 to
  // 270).
  pie.SetFillAmount(0.65f);
  Image& other = canvas.Root().Add<Image>();
  other.Place({0, 0}, {100, 100}, {100, 100});
  other.Tint = Color::Hex(0x0000FF);
  Frame(Color::Black());
  EXPECT_EQ(AtReference({150, 150}).B, 255);
  EXPECT_EQ(AtReference({700, 600}).R, 255);  // lower left: swept
  EXPECT_EQ(AtReference({700, 340}).R, 0);    // upper left: not yet
}

TEST_F(UiRenderFixture, ChangedTextDrawsFromGlyphsAlreadyMade) {
  Text& text = canvas.Root().Add<Text>("Score 10");
  text.Place({0.5f, 0.5f}, {0, 0}, {600, 80});
  Frame();
  auto glyphs = renderer->Texts().GlyphCount();
  std::uint32_t revision = text.Revision();
  for (int i = 0; i < 5; ++i) {
    text.SetText("Score 10");
    Frame();
  }
  EXPECT_EQ(renderer->Texts().GlyphCount(), glyphs);
  EXPECT_EQ(text.Revision(), revision);
  text.SetNumber(11, "%");
  EXPECT_EQ(text.String(), "11%");
  Frame();
  EXPECT_EQ(renderer->Texts().GlyphCount(), glyphs + 1);  // only the % is new
  EXPECT_EQ(renderer->Texts().Misses(), 0u);
  EXPECT_EQ(text.Revision(), revision + 1);
}
