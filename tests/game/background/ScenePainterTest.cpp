/*
 * Bakes the scenery pictures at coarse scales and checks the pixels and sizes that come out. One
 * test bakes every listed picture and compares its last column with its first, using the steps
 * between neighbouring columns as the yardstick. The other checks that pixel density falls with
 * depth, and that the fighter art bakes the same pictures by name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "game/art/FighterArt.h"
#include "game/art/ScenePainter.h"
#include "game/art/SkinTable.h"

namespace torvik {
namespace {

// Mean colour difference between two pixel columns, alpha-weighted, 0..255.
double ColumnDifference(const BakedImage& img, int a, int b) {
  double sum = 0;
  for (int y = 0; y < img.Height; ++y) {
    // The index counts whole pixels; the cast then gives access to the four bytes of one pixel.
    const auto* pa =
        reinterpret_cast<const uint8_t*>(&img.Rgba[static_cast<size_t>(y) * img.Width + a]);
    const auto* pb =
        reinterpret_cast<const uint8_t*>(&img.Rgba[static_cast<size_t>(y) * img.Width + b]);
    for (int ch = 0; ch < 4; ++ch) sum += std::abs(int(pa[ch]) - int(pb[ch]));
  }
  // Alpha counts as much as each colour, and dividing by four channels per row keeps the result
  // within 0..255.
  return sum / (img.Height * 4.0);
}

TEST(ScenePainter, EveryPictureBakesAndItsEdgesMeetWhenTiled) {
  // A coarse scale keeps this quick; the shapes are the same at any scale.
  const double ppu = 40;
  for (const std::string& name : ScenePainter::Names()) {
    BakedImage img;
    std::string error;
    ASSERT_TRUE(ScenePainter::Bake(name, ppu, img, error)) << name << ": " << error;
    const ScenePicture* p = ScenePainter::Find(name);
    EXPECT_EQ(img.Width, ScenePainter::PixelWidth(*p, ppu)) << name;
    // Something is drawn.
    int opaque = 0;
    // The top byte is taken as alpha, so even a faintly covered pixel counts.
    for (uint32_t px : img.Rgba) opaque += (px >> 24) > 0;
    // More than a fiftieth must be covered: over 800 pixels for a picture of 400 by 100.
    EXPECT_GT(opaque, img.Width * img.Height / 50) << name;
    // Seamless: the last column leads into the first as smoothly as neighbouring columns do.
    const double across = ColumnDifference(img, img.Width - 1, 0);
    const double inside =
        ColumnDifference(img, 0, 1) + ColumnDifference(img, img.Width - 2, img.Width - 1);
    EXPECT_LE(across, inside + 6.0) << name << " shows a seam where it tiles";
  }
}

TEST(ScenePainter, FartherPicturesBakeCoarserAndTheFighterArtBakesThemByName) {
  const ScenePicture* sky = ScenePainter::Find("bg_temple_sky");
  const ScenePicture* floor = ScenePainter::Find("bg_temple_floor");
  ASSERT_TRUE(sky && floor);
  const double skyDensity = ScenePainter::PixelWidth(*sky, 120) / sky->Width;
  const double floorDensity = ScenePainter::PixelWidth(*floor, 120) / floor->Width;
  // Density shrinks by 10 / (10 + depth): the full 120 at depth 0, 60 at depth 10.
  EXPECT_NEAR(skyDensity, 120 * 10 / (10 + sky->Depth), 1.0);
  EXPECT_NEAR(floorDensity, 120 * 10 / (10 + floor->Depth), 1.0);

  FighterArt art(SkinTable::Default());
  BakedImage img;
  std::string error;
  ASSERT_TRUE(art.Bake("bg_temple_floor", 60, img, error)) << error;
  EXPECT_EQ(img.Width, ScenePainter::PixelWidth(*floor, 60));
  EXPECT_FALSE(art.Bake("bg_temple_nothing", 60, img, error));
  EXPECT_NE(error.find("bg_temple_nothing"), std::string::npos);
}

}  // namespace
}  // namespace torvik
