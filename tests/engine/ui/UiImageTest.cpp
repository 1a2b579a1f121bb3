/*
 * Checks images by the geometry they emit: the fixture draws its canvas into a DrawList, and the
 * extent of the opaque vertices is compared with the area that should be filled. Tests change the
 * fill settings on one shared image and draw again, so a setting stays in force until it is
 * replaced. The last test reads vertex alpha from the list instead, to see how nested groups
 * combine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiCanvas.h"

using namespace eng;

namespace {

// Starts inside out, so the first vertex counted sets all four edges. If none is counted the edges
// stay inverted, and only Vertices == 0 says so. The expected rows below fill in just the edges.
struct Bounds {
  float X0 = 1e9f, Y0 = 1e9f, X1 = -1e9f, Y1 = -1e9f;
  int Vertices = 0;
};

// Extent of every opaque vertex drawn (the soft rims have alpha 0 and are left out).
Bounds OpaqueBounds(const DrawList& list) {
  Bounds b;
  for (const DrawVertex& v : list.Vertices()) {
    if (v.Tint.a <= 0.01f) continue;
    b.X0 = std::min(b.X0, v.Position.x);
    b.Y0 = std::min(b.Y0, v.Position.y);
    b.X1 = std::max(b.X1, v.Position.x);
    b.Y1 = std::max(b.Y1, v.Position.y);
    ++b.Vertices;
  }
  return b;
}

struct ImageFixture : ::testing::Test {
  UiCanvas canvas;
  DrawList list;
  Image* image = nullptr;
  void SetUp() override {
    image = &canvas.Root().Add<Image>();
    image->Place({0, 0}, {100, 200}, {400, 40});  // x 100..500, y 200..240
    image->Tint = Color::Hex(0xFF0000);
  }
  // The list is kept between draws, so without Clear the vertices of the previous draw would widen
  // the bounds. It stays filled afterwards for tests that read it directly.
  Bounds Draw() {
    list.Clear();
    canvas.Draw(list);
    return OpaqueBounds(list);
  }
};

}  // namespace

TEST_F(ImageFixture, HorizontalAndVerticalFillsShowTheirShareFromTheOrigin) {
  struct Case {
    Image::FillMethod Method;
    Image::FillOrigin Origin;
    float Amount;
    Bounds Expected;
  };
  // A quarter of the 400 width is 100, so Left covers 100..200 and Right 400..500. Y grows
  // downwards, so the bottom half of 200..240 is 220..240.
  const Case cases[] = {
      {Image::FillMethod::Horizontal, Image::FillOrigin::Left, 0.25f, {100, 200, 200, 240}},
      {Image::FillMethod::Horizontal, Image::FillOrigin::Right, 0.25f, {400, 200, 500, 240}},
      {Image::FillMethod::Vertical, Image::FillOrigin::Bottom, 0.5f, {100, 220, 500, 240}},
      {Image::FillMethod::Vertical, Image::FillOrigin::Top, 0.5f, {100, 200, 500, 220}},
      {Image::FillMethod::Horizontal, Image::FillOrigin::Left, 1.0f, {100, 200, 500, 240}},
  };
  for (const Case& c : cases) {
    image->Fill = c.Method;
    image->Origin = c.Origin;
    image->SetFillAmount(c.Amount);
    Bounds b = Draw();
    EXPECT_NEAR(b.X0, c.Expected.X0, 0.01f);
    EXPECT_NEAR(b.Y0, c.Expected.Y0, 0.01f);
    EXPECT_NEAR(b.X1, c.Expected.X1, 0.01f);
    EXPECT_NEAR(b.Y1, c.Expected.Y1, 0.01f);
  }
}

TEST_F(ImageFixture, FillAmountIsClampedAndEmptyDrawsNothing) {
  image->Fill = Image::FillMethod::Horizontal;
  image->SetFillAmount(1.7f);
  EXPECT_FLOAT_EQ(image->FillAmount(), 1);
  image->SetFillAmount(-0.2f);
  EXPECT_FLOAT_EQ(image->FillAmount(), 0);
  EXPECT_TRUE(Draw().Vertices == 0);
  // NaN fails every ordered comparison, so a plain pair of range checks could let it through; it
  // has to end up as 0.
  image->SetFillAmount(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(image->FillAmount(), 0);
}

TEST_F(ImageFixture, RadialFillSweepsClockwiseFromItsStartEdge) {
  image->Place({0, 0}, {100, 100}, {200, 200});  // centre (200, 200)
  image->Fill = Image::FillMethod::Radial360;
  image->Origin = Image::FillOrigin::Top;
  image->SetFillAmount(0.25f);
  Bounds b = Draw();  // the top-right quarter
  EXPECT_NEAR(b.X0, 200, 0.5f);
  EXPECT_NEAR(b.X1, 300, 0.5f);
  EXPECT_NEAR(b.Y0, 100, 0.5f);
  EXPECT_NEAR(b.Y1, 200, 0.5f);

  image->IsClockwise = false;  // the top-left quarter
  b = Draw();
  EXPECT_NEAR(b.X0, 100, 0.5f);
  EXPECT_NEAR(b.X1, 200, 0.5f);

  image->IsClockwise = true;
  image->Origin = Image::FillOrigin::Bottom;
  image->SetFillAmount(0.5f);  // from the bottom round through the left: the left half
  b = Draw();
  EXPECT_NEAR(b.X0, 100, 0.5f);
  EXPECT_NEAR(b.X1, 200, 0.5f);
  EXPECT_NEAR(b.Y0, 100, 0.5f);
  EXPECT_NEAR(b.Y1, 300, 0.5f);

  image->Form = Image::Shape::Circle;  // a cooldown dial stays inside its circle
  image->Origin = Image::FillOrigin::Top;
  // Three quarters clockwise from the top leaves out only the top-left quarter, so the shape still
  // reaches the left and bottom extremes of the circle.
  image->SetFillAmount(0.75f);
  b = Draw();
  EXPECT_NEAR(b.X0, 100, 0.5f);
  EXPECT_NEAR(b.Y1, 300, 0.5f);
  EXPECT_LE(b.X1, 300.01f);
}

TEST_F(ImageFixture, CanvasGroupAlphaMultipliesDownTheTree) {
  auto& outer = canvas.Root().Add<CanvasGroup>();
  auto& inner = outer.Add<CanvasGroup>();
  Image& dot = inner.Add<Image>();
  dot.Place({0, 0}, {0, 0}, {10, 10});
  dot.Tint = {1, 1, 1, 0.8f};
  outer.Alpha = 0.5f;
  inner.Alpha = 0.5f;
  // Hidden so that the highest alpha found comes from the dot alone: 0.8 * 0.5 * 0.5 = 0.2.
  image->SetActive(false);
  Draw();
  float maxAlpha = 0;
  for (const DrawVertex& v : list.Vertices()) maxAlpha = std::max(maxAlpha, v.Tint.a);
  EXPECT_NEAR(maxAlpha, 0.2f, 1e-4f);
  outer.Alpha = 0;  // an invisible page draws nothing at all
  Draw();
  // Looks at the list itself, because OpaqueBounds would also report nothing for vertices drawn
  // with zero alpha.
  EXPECT_TRUE(list.IsEmpty());
}
