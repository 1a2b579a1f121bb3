// The baked pictures of the strip's objects: every name bakes at the asked density, through the
// fighters' art path too, and the barrels read as their colours.
#include <gtest/gtest.h>

#include <string>

#include "game/art/FighterArt.h"
#include "game/art/HazardPainter.h"
#include "game/art/SkinTable.h"

namespace torvik {
namespace {

// Averages over the solid pixels of one picture: the colours on the 0 to 255 scale, Opaque as the
// share of the whole picture from 0 to 1.
struct Mean {
  double R = 0, G = 0, B = 0, Opaque = 0;
};

Mean MeanOf(const BakedImage& img) {
  Mean m;
  double n = 0;
  for (uint32_t px : img.Rgba) {
    // Takes the pixel apart in memory order, red first and alpha last. On a little-endian machine
    // that puts alpha in the top byte, where the size test reads it with a shift.
    const auto* c = reinterpret_cast<const unsigned char*>(&px);
    // Half-transparent pixels are left out of the means, so soft edges do not pull a barrel's
    // colour about.
    if (c[3] < 200) continue;
    m.R += c[0];
    m.G += c[1];
    m.B += c[2];
    ++n;
  }
  // Without a solid pixel the means stay 0 instead of becoming 0/0. The share below still divides
  // by the pixel count, so the picture must not be empty.
  if (n > 0) m.R /= n, m.G /= n, m.B /= n;
  m.Opaque = n / static_cast<double>(img.Rgba.size());
  return m;
}

TEST(HazardPainter, EveryPictureBakesToItsSizeWithSomethingOnIt) {
  const auto names = HazardPainter::Names();
  ASSERT_GE(names.size(), 10u);
  for (const std::string& name : names) {
    BakedImage img;
    std::string error;
    ASSERT_TRUE(HazardPainter::Bake(name, 100, img, error)) << name << ": " << error;
    EXPECT_GE(img.Width, 30) << name;
    EXPECT_GE(img.Height, 20) << name;
    int visible = 0;
    for (uint32_t px : img.Rgba) visible += (px >> 24) > 20;
    // At least a twentieth has to show: a 30 x 20 picture needs more than 30 pixels with alpha
    // above 20.
    EXPECT_GT(visible, img.Width * img.Height / 20) << name << " is nearly empty";
  }
}

TEST(HazardPainter, UnknownNamesAndBadDensitiesAreRefusedWithAReason) {
  BakedImage img;
  std::string error;
  EXPECT_FALSE(HazardPainter::Bake("hz_nothing", 100, img, error));
  EXPECT_NE(error.find("hz_nothing"), std::string::npos);
  EXPECT_FALSE(HazardPainter::Bake("hz_crate", 0, img, error));
  EXPECT_FALSE(HazardPainter::Bake("hz_crate", -5, img, error));
}

TEST(HazardPainter, TheFightersArtPathServesThePictures) {
  FighterArt art(SkinTable::Default());
  BakedImage direct, routed;
  std::string error;
  ASSERT_TRUE(HazardPainter::Bake("hz_barrel_fire", 80, direct, error));
  ASSERT_TRUE(art.Bake("hz_barrel_fire", 80, routed, error)) << error;
  EXPECT_EQ(direct.Width, routed.Width);
  EXPECT_EQ(direct.Rgba, routed.Rgba);
}

TEST(HazardPainter, FireBarrelsReadRedIceBarrelsBlueAndWoodBrown) {
  BakedImage fire, ice, wood;
  std::string error;
  ASSERT_TRUE(HazardPainter::Bake("hz_barrel_fire", 80, fire, error));
  ASSERT_TRUE(HazardPainter::Bake("hz_barrel_ice", 80, ice, error));
  ASSERT_TRUE(HazardPainter::Bake("hz_barrel_wood", 80, wood, error));
  const Mean f = MeanOf(fire), i = MeanOf(ice), w = MeanOf(wood);
  EXPECT_GT(f.R, f.B + 40);
  EXPECT_GT(i.B, i.R + 40);
  EXPECT_GT(w.R, w.G);
  EXPECT_GT(w.G, w.B);
  for (const Mean& m : {f, i, w}) EXPECT_GT(m.Opaque, 0.6) << "a barrel fills most of its picture";
}

}  // namespace
}  // namespace torvik
