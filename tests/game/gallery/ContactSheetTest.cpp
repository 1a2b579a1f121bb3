/*
 * Checks the contact sheet first as a layout, then as a picture. The layout test walks the sheet's
 * cells and gathers which skins and animations they show. The picture test renders a PNG, loads it
 * back and counts figure pixels cell by cell. It takes the cell positions from a second sheet
 * built on the fixture's assets, so both sheets must lay out alike.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "game/gallery/ContactSheet.h"

namespace torvik {
namespace {

class ContactSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // A fatal failure in SetUp keeps the test body from running, so no test builds a sheet on
    // assets that failed to load.
    ASSERT_TRUE(_assets.Load(error)) << error;
  }
  GalleryAssets _assets;
};

TEST_F(ContactSheetTest, HoldsEverySkinTheApeAndEveryAnimationOfBothBodies) {
  ContactSheet sheet(_assets);
  std::set<int> skins;
  bool hasApe = false;
  std::set<std::string> fighter, kid;
  for (const SheetCell& c : sheet.Cells()) {
    if (c.Look.IsMonkey && c.Animation == "idle" && c.Body == GalleryBody::Fighter) hasApe = true;
    if (!c.Look.IsMonkey && c.Animation == "idle" && c.Body == GalleryBody::Fighter)
      skins.insert(c.Look.Skin);
    (c.Body == GalleryBody::Kid ? kid : fighter).insert(c.Animation);
    // Compared both ways: a missing stick fails, and so does a stick on an animation that needs
    // none.
    EXPECT_EQ(c.Look.Stick != 0, FighterDress::NeedsStick(c.Animation)) << c.Label;
    EXPECT_EQ(c.Look.IsMonkey, c.Animation.starts_with("monkey_") || c.Label == "ape") << c.Label;
    EXPECT_GE(c.X, 0);
    EXPECT_LE(c.X + c.Width, sheet.Width());
    EXPECT_LE(c.Y + c.Height, sheet.Height());
  }
  EXPECT_EQ(skins.size(), 30u);
  EXPECT_TRUE(hasApe);
  for (const auto& a : _assets.Skeleton(GalleryBody::Fighter)->Animations())
    EXPECT_TRUE(fighter.count(std::string(a.NameText))) << a.NameText;
  for (const auto& a : _assets.Skeleton(GalleryBody::Kid)->Animations())
    EXPECT_TRUE(kid.count(std::string(a.NameText))) << a.NameText;
}

TEST_F(ContactSheetTest, RendersHeadlessToAPngWithAFigureInEveryCell) {
  // The process id keeps test processes running side by side from overwriting each other's
  // picture.
  const std::filesystem::path png = std::filesystem::temp_directory_path() /
                                    ("torvik_sheet_" + std::to_string(::getpid()) + ".png");
  std::string error;
  ASSERT_TRUE(RenderContactSheet(png.string(), {}, error)) << error;
  ContactSheet layout(_assets);

  SDL_Surface* loaded = IMG_Load(png.string().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // One known format of four bytes a pixel is what lets the pixel reader below step by x * 4 and
  // read whole 32-bit values.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(s, nullptr);
  std::filesystem::remove(png);
  EXPECT_EQ(s->w, layout.Width());
  EXPECT_EQ(s->h, layout.Height());
  EXPECT_EQ(s->w, ContactSheet::kWidth);

  auto pixel = [&](int x, int y) {
    return *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                              y * s->pitch + x * 4);
  };
  for (const SheetCell& c : layout.Cells()) {
    // The panel's own colour is the one at its top-left corner; the figure stands above the
    // label band (and above its shadow).
    const uint32_t panel = pixel(c.X + 3, c.Y + 3);
    int figure = 0;
    for (int y = c.Y + 2; y < c.Y + c.Height - 64; ++y) {
      for (int x = c.X + 2; x < c.X + c.Width - 2; ++x) {
        const uint32_t p = pixel(x, y);
        int diff = 0;
        // Blue, green and red are compared, alpha is not. The widest gap decides: channels off by
        // 10, 48 and 5 give 48, which is over 40 and counts as figure.
        for (int shift : {0, 8, 16})
          diff = std::max(diff, std::abs(int((p >> shift) & 0xFF) - int((panel >> shift) & 0xFF)));
        figure += diff > 40 ? 1 : 0;
      }
    }
    // A standing kid covers well over a thousand pixels at this scale.
    EXPECT_GT(figure, 800) << c.Label << " (" << (c.Body == GalleryBody::Kid ? "kid" : "fighter")
                           << ")";
  }
  SDL_FreeSurface(s);
}

TEST(ContactSheetFile, AnUnwritablePathIsAnErrorNamingIt) {
  std::string error;
  EXPECT_FALSE(RenderContactSheet("/nonexistent-folder/sheet.png", {}, error));
  EXPECT_NE(error.find("/nonexistent-folder/sheet.png"), std::string::npos) << error;
}

}  // namespace
}  // namespace torvik
