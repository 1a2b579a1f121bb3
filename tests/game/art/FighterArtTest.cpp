/*
 * Checks the skin table and the fighter pictures baked from it. The table tests cover the shipped
 * skins and the error text for bad input. The art tests bake pictures by name and look at their
 * size, borders, alpha handling, variety and caching, and the last one paints them onto PNG sheets
 * for a person to look at. The art tests build their FighterArt from the shared default table
 * returned by Skins().
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "game/art/ArtSheet.h"
#include "game/art/FighterArt.h"
#include "game/art/FighterArtCache.h"
#include "game/art/SkinTable.h"

namespace torvik {
namespace {

constexpr double kPpu = 120.0;

// Checks the load error on each call, so a default table that failed to load is reported in the
// test that uses it, next to whatever fails as a result.
const SkinTable& Skins() {
  const SkinTable& t = SkinTable::Default();
  EXPECT_EQ(SkinTable::DefaultError(), "");
  return t;
}

// Counts pixels whose alpha, the top byte of the 32-bit value, is above 200 of 255. Soft edges and
// faint glows below that do not count.
int OpaqueCount(const BakedImage& img) {
  int n = 0;
  for (uint32_t px : img.Rgba) n += (px >> 24) > 200 ? 1 : 0;
  return n;
}

TEST(SkinTableTest, ShippedTableHasSkinsOneToThirty) {
  const SkinTable& t = Skins();
  ASSERT_EQ(t.Skins().size(), 30u);
  // Together with the size check this pins the numbering: thirty entries that cover 1 to 30 leave
  // no room for a duplicate or another number.
  for (int n = 1; n <= 30; ++n) EXPECT_NE(t.Find(n), nullptr) << n;
  EXPECT_EQ(t.Find(31), nullptr);
  EXPECT_TRUE(t.Find(30)->HasMonkeyTail);
  // The heroes come in every build, so the roster does not read as one body with many hairdos.
  std::set<BodyBuild> builds;
  // The set drops repeats, so its size is the number of distinct builds among skins 1 to 18.
  for (int n = 1; n <= 18; ++n) builds.insert(t.Find(n)->Build);
  EXPECT_EQ(builds.size(), 5u);
  // Tall bodies stand taller and kids shorter than the rig; every skin shoots its own ki colour.
  for (const SkinLook& skin : t.Skins()) {
    if (skin.Build == BodyBuild::Tall) {
      EXPECT_GT(skin.Height, 1.05f) << skin.Number;
    } else if (skin.Build == BodyBuild::Kid) {
      EXPECT_LT(skin.Height, 0.95f) << skin.Number;
    } else {
      EXPECT_EQ(skin.Height, 1.f) << skin.Number;
    }
    EXPECT_TRUE(skin.HasKiColor) << skin.Number;
  }
  // The ape a revive turns the kid into shoots its own colour, not the kid's.
  const Rgb& ape = t.ApeKiColor();
  const Rgb& kid = t.Find(1)->KiColor;
  EXPECT_FALSE(ape.R == kid.R && ape.G == kid.G && ape.B == kid.B);
}

TEST(SkinTableTest, BadFilesNameFileAndField) {
  // The object is left without its closing brace so that each case can append fields before
  // closing it. Cases that repeat "hair" or "number" expect the later value to be the one that is
  // judged.
  const std::string good =
      R"({"number": 1, "hair": "spiky", "hairColor": "112233", "skin": "F2C29B",
        "eyes": "2A6FDB", "outfit": "gi", "outfitColor": "F27A1A", "trim": "1F3C88", "undershirt": "1F3C88",
        "belt": "1F3C88", "trousers": "F27A1A", "boots": "1F3C88")";
  struct Case {
    std::string Text;
    std::string Expected;
  };
  // An empty Expected means the text must load. Otherwise it is a fragment the error must contain,
  // so a short one such as "/skins/0/height:" pins the field but not the wording.
  const Case cases[] = {
      {"{\"skins\": [" + good + "}]}", ""},
      {"{\"skins\": [" + good + "}", "not valid JSON"},
      {"{\"looks\": []}", R"(/: missing field "skins")"},
      {R"({"skins": [{"number": 1}]})", R"(/skins/0: missing field "hair")"},
      {"{\"skins\": [" + good + ", \"hair\": \"dreads\"}]}",
       "/skins/0/hair: unknown value \"dreads\""},
      {"{\"skins\": [" + good + ", \"body\": \"giant\"}]}",
       "/skins/0/body: unknown value \"giant\""},
      {"{\"skins\": [" + good + ", \"extra\": \"mask\"}]}",
       R"(/skins/0: missing field "extraColor")"},
      {"{\"skins\": [" + good + ", \"gloves\": \"12345\"}]}",
       "/skins/0/gloves: \"12345\" is not a colour"},
      {"{\"skins\": [" + good + ", \"number\": 100}]}", "/skins/0/number: must be 1 to 99"},
      {"{\"skins\": [" + good + "}, " + good + "}]}", "/skins/1/number: skin 1 is listed twice"},
      {"{\"skins\": [" + good + ", \"monkeyTail\": 1}]}",
       "/skins/0/monkeyTail: expected true or false"},
      {"{\"skins\": [" + good + ", \"height\": 1.5}]}", "/skins/0/height: must be"},
      {"{\"skins\": [" + good + ", \"height\": \"tall\"}]}", "/skins/0/height:"},
      {"{\"skins\": [" + good + ", \"ki\": \"blue\"}]}", "/skins/0/ki: \"blue\" is not a colour"},
      {"{\"apeKi\": \"red\", \"skins\": [" + good + "}]}", "/apeKi: \"red\" is not a colour"},
      {"{\"skins\": [" + good + ", \"glove\": \"123456\"}]}",
       "/skins/0/glove: unknown field \"glove\""},
  };
  for (const Case& c : cases) {
    SkinTable t;
    std::string error;
    const bool ok = t.LoadFromText(c.Text, "skins.json", error);
    if (c.Expected.empty()) {
      EXPECT_TRUE(ok) << error;
      EXPECT_EQ(t.Skins().size(), 1u);
    } else {
      EXPECT_FALSE(ok) << c.Text;
      // A failed load must leave no skins behind, even when an earlier entry was good, as in the
      // case that lists skin 1 twice.
      EXPECT_TRUE(t.Skins().empty());
      // Searching backwards from position 0 can only match at the very start, so this checks that
      // the message begins with the source name.
      EXPECT_EQ(error.rfind("skins.json: ", 0), 0u) << error;
      EXPECT_NE(error.find(c.Expected), std::string::npos) << error;
    }
  }
  SkinTable t;
  std::string error;
  EXPECT_FALSE(t.Load("/nonexistent/skins.json", error));
  EXPECT_NE(error.find("/nonexistent/skins.json"), std::string::npos);
}

TEST(FighterArtTest, EveryNameBakesAtItsBoxSize) {
  FighterArt art(Skins());
  const auto names = art.AllNames();
  // Six names for each of 30 skins would be 180; the list must be longer still, as it also holds
  // names that belong to no skin.
  EXPECT_GT(names.size(), 30u * 6u);
  for (const std::string& name : names) {
    BakedImage img;
    std::string error;
    ASSERT_TRUE(art.Bake(name, kPpu, img, error)) << name << ": " << error;
    ASSERT_EQ(img.Rgba.size(), size_t(img.Width) * img.Height);
    // "Torvik_" is seven characters long, so substr(7, 2) picks out the skin number:
    // "Torvik_05_duoitoc" gives 5. The name test must stay on the left of the &&, because
    // std::stoi throws on names without digits there.
    const bool isEmptyHairTail = name.find("duoitoc") != std::string::npos &&
                                 Skins().Find(std::stoi(name.substr(7, 2)))->Tail == HairTail::None;
    if (isEmptyHairTail) {
      // A skin without a hair tail still bakes under that name, but to a single transparent pixel,
      // so the box size and coverage checks below are skipped for it.
      EXPECT_EQ(img.Width * img.Height, 1) << name;
      EXPECT_EQ(img.Rgba[0] >> 24, 0u) << name;
      continue;
    }
    const PartBox box = PartBox::For(*art.KindOf(name));
    // Sizes round up, so a box 1.004 units wide at 120 pixels per unit (120.48) gives 121 pixels.
    EXPECT_EQ(img.Width, int(std::ceil(box.Width * kPpu))) << name;
    EXPECT_EQ(img.Height, int(std::ceil(box.Height * kPpu))) << name;
    // At least a fiftieth of the picture must be nearly opaque: a 100 by 120 picture needs more
    // than 240 such pixels.
    EXPECT_GT(OpaqueCount(img), img.Width * img.Height / 50) << name << " is nearly blank";
  }
}

TEST(FighterArtTest, PicturesStayInsideTheirBoxes) {
  // A part drawn past its box edge gets cut off; the border rows and columns must stay clear.
  FighterArt art(Skins());
  for (const std::string& name : art.AllNames()) {
    // Beams and the gauge strip run edge to edge on purpose.
    if (name.rfind("fx_beam", 0) == 0 || name == "fx_bar") continue;
    BakedImage img;
    std::string error;
    ASSERT_TRUE(art.Bake(name, kPpu, img, error));
    // Counts border pixels that are more than half opaque. Corners lie on both a row and a column
    // and are counted twice, so the limit of 2 below allows one filled corner or two other pixels.
    int edge = 0;
    for (int x = 0; x < img.Width; ++x) {
      edge += (img.Rgba[x] >> 24) > 128;
      edge += (img.Rgba[size_t(img.Height - 1) * img.Width + x] >> 24) > 128;
    }
    for (int y = 0; y < img.Height; ++y) {
      edge += (img.Rgba[size_t(y) * img.Width] >> 24) > 128;
      edge += (img.Rgba[size_t(y) * img.Width + img.Width - 1] >> 24) > 128;
    }
    EXPECT_LE(edge, 2) << name << " touches its box edge";
  }
}

TEST(FighterArtTest, ColoursAreNotPremultiplied) {
  FighterArt art(Skins());
  BakedImage glow;
  std::string error;
  ASSERT_TRUE(art.Bake("fx_glow", 64, glow, error));
  // Half way out the glow is half transparent but still pure white.
  const unsigned char* px =
      reinterpret_cast<const unsigned char*>(&glow.Rgba[size_t(32) * 64 + 32 + 12]);
  // The sampled pixel is row 32, column 44 of a picture taken to be 64 wide. Its alpha must be
  // partial for the colour checks to mean anything: premultiplied white at alpha 128 would be
  // stored as 128, while straight white stays near 255.
  EXPECT_GT(px[3], 20);
  EXPECT_LT(px[3], 250);
  EXPECT_GE(px[0], 250);
  EXPECT_GE(px[1], 250);
  EXPECT_GE(px[2], 250);
}

TEST(FighterArtTest, UnknownNamesAreRefused) {
  FighterArt art(Skins());
  for (const char* name : {"Torvik_99_dau", "Torvik_01_tail", "Torvik_1_dau", "Torvik_01_hand",
                           "weapon_04", "weapon_1", "Torvik_monkey_duoitoc", "fx_nothing", ""}) {
    BakedImage img;
    std::string error;
    EXPECT_FALSE(art.Bake(name, kPpu, img, error)) << name;
    EXPECT_TRUE(img.IsEmpty());
    EXPECT_NE(error.find(name), std::string::npos);
  }
  BakedImage img;
  std::string error;
  // A valid name is still refused when the scale is zero.
  EXPECT_FALSE(art.Bake("Torvik_01_dau", 0.0, img, error));
}

// Mean absolute difference over all four channels, from 0 for identical pictures to 1. One pixel
// that differs by 51 in a single channel gives 51 / (4 * 255) = 0.05. Both pictures must have the
// same size, since the loop runs over the length of the first; baking the same part at the same
// scale ensures that.
double Difference(const BakedImage& a, const BakedImage& b) {
  double sum = 0;
  const unsigned char* pa = reinterpret_cast<const unsigned char*>(a.Rgba.data());
  const unsigned char* pb = reinterpret_cast<const unsigned char*>(b.Rgba.data());
  for (size_t i = 0; i < a.Rgba.size() * 4; ++i) sum += std::abs(int(pa[i]) - int(pb[i]));
  return sum / (a.Rgba.size() * 4 * 255.0);
}

TEST(FighterArtTest, HeroSkinsOneToSixteenAllLookDifferent) {
  const SkinTable& t = Skins();
  FighterArt art(t);
  // Seventeen entries let the skin number serve as the index; entry 0 stays empty.
  std::vector<BakedImage> heads(17), bodies(17);
  std::string error;
  for (int n = 1; n <= 16; ++n) {
    ASSERT_TRUE(art.Bake(FighterArt::SkinPartName(n, "dau"), 60, heads[n], error));
    ASSERT_TRUE(art.Bake(FighterArt::SkinPartName(n, "than"), 60, bodies[n], error));
  }
  for (int a = 1; a <= 16; ++a) {
    for (int b = a + 1; b <= 16; ++b) {
      const SkinLook& sa = *t.Find(a);
      const SkinLook& sb = *t.Find(b);
      EXPECT_FALSE(sa.Hair == sb.Hair && sa.Top == sb.Top)
          << a << " and " << b << " share hair and outfit";
      // Head and body differences are added, so two skins may share nearly the same head if their
      // bodies differ enough, and the other way round.
      EXPECT_GT(Difference(heads[a], heads[b]) + Difference(bodies[a], bodies[b]), 0.04)
          << "skins " << a << " and " << b << " look alike";
    }
  }
}

TEST(FighterArtTest, CacheBakesOncePerName) {
  FighterArt art(Skins());
  FighterArtCache cache(art, 100);
  const BakedImage* a = cache.Get("Torvik_05_dau");
  ASSERT_NE(a, nullptr);
  // Getting the same pointer back shows that the second request returned the stored picture
  // instead of a new one.
  EXPECT_EQ(cache.Get("Torvik_05_dau"), a);
  EXPECT_EQ(cache.Get("Torvik_77_dau"), nullptr);
  cache.WarmSkin(3);
  // One head of skin 5 plus the parts of skin 3. The refused name must not leave an entry, or the
  // count would be one too high.
  EXPECT_EQ(cache.Count(), 1u + art.SkinPartNames(3).size());
}

TEST(FighterArtTest, WritesContactSheet) {
  FighterArt art(Skins());
  // 1.06 * 120 is 127.2, cut to 127 pixels a row. Sixteen rows hold skins, monkey parts and
  // weapons, and one more at the bottom holds the effects.
  const int rowH = int(1.06 * kPpu);
  const int colW = 520;
  const int rows = 16;
  cairo_surface_t* sheet =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, colW * 2, rowH * (rows + 1));
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.55, 0.62, 0.7);
  cairo_paint(cr);
  // Paints names from left to right with a 4 pixel gap. x is a copy, so each call starts at the
  // position it was given, and a name that does not bake leaves no gap.
  auto row = [&](const std::vector<std::string>& names, double x, double y) {
    for (const std::string& name : names) {
      BakedImage img;
      std::string error;
      if (!art.Bake(name, kPpu, img, error)) continue;
      test::Blit(cr, img, x, y);
      x += img.Width + 4;
    }
  };
  // Skins 1 to 15 fill the left column and 16 to 30 the right. Skin 17 gives 16 / 15 = 1 and 16 %
  // 15 = 1, so it starts at x 524, y 131.
  for (int n = 1; n <= 30; ++n)
    row(art.SkinPartNames(n), (n - 1) / 15 * colW + 4, ((n - 1) % 15) * rowH + 4);
  row(FighterArt::MonkeyPartNames(), 4, 15 * rowH + 4);
  row(FighterArt::WeaponNames(), colW + 4, 15 * rowH + 4);
  std::vector<std::string> fx = FighterArt::EffectNames();
  double x = 4;
  for (const std::string& name : fx) {
    BakedImage img;
    std::string error;
    art.Bake(name, 90, img, error);
    // A dark panel goes behind each effect, because a white one such as fx_glow would hardly show
    // on the light sheet.
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.15);
    cairo_rectangle(cr, x, 16 * rowH, img.Width, img.Height);
    cairo_fill(cr);
    test::Blit(cr, img, x, 16 * rowH);
    x += img.Width + 6;
  }
  cairo_destroy(cr);
  const std::string path = std::filesystem::current_path().string() + "/art_contact_sheet.png";
  EXPECT_EQ(cairo_surface_write_to_png(sheet, path.c_str()), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(sheet);
  EXPECT_TRUE(std::filesystem::exists(path));

  // Close-up of some heads to judge faces and hair.
  cairo_surface_t* zoom = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8 * 200, 2 * 220);
  cr = cairo_create(zoom);
  cairo_set_source_rgb(cr, 0.55, 0.62, 0.7);
  cairo_paint(cr);
  const int picks[] = {1, 2, 3, 5, 8, 11, 14, 15, 21, 22, 23, 24, 25, 27, 29, 30};
  for (int i = 0; i < 16; ++i) {
    BakedImage img;
    std::string error;
    art.Bake(FighterArt::SkinPartName(picks[i], "dau"), 300, img, error);
    // Eight heads to a row: i = 10 lands in column 2 of the second row, at x 400, y 220.
    test::Blit(cr, img, (i % 8) * 200, (i / 8) * 220);
  }
  cairo_destroy(cr);
  cairo_surface_write_to_png(
      zoom, (std::filesystem::current_path().string() + "/art_heads_zoom.png").c_str());
  cairo_surface_destroy(zoom);
}

}  // namespace
}  // namespace torvik
