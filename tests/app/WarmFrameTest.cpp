// A warm fight frame draws without touching the heap: a story level booted as the game boots it,
// played by the bot with the HUD, drawn by our own rasteriser. Allocations are counted at malloc,
// so SDL_ttf, FreeType and SDL count as much as our own code.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "app/RunOptions.h"
#include "app/Session.h"
#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "game/core/GameController.h"
#include "support/AllocCounter.h"

namespace {

TEST(WarmFrame, DrawingAFightFrameAllocatesNothing) {
  eng::Log::SetSilent(true);
  const auto dir = std::filesystem::temp_directory_path() /
                   (std::string("torvik_warm_frame_test") + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  app::RunOptions options;
  options.Headless = true;
  options.Level = 10;
  options.Autoplay = true;
  options.WindowWidth = 640;
  options.WindowHeight = 360;
  options.ProfilePath = (dir / "profile.db").string();
  std::string error;
  auto surface = eng::Window::OpenHeadless(options.WindowWidth, options.WindowHeight, &error,
                                           eng::HeadlessRaster::Builtin);
  ASSERT_TRUE(surface) << error;
  eng::Renderer renderer(*surface);
  app::Session session(options);
  session.AttachRenderer(renderer);
  session.SetViewSize(options.WindowWidth, options.WindowHeight);
  ASSERT_TRUE(session.Boot(error)) << error;

  // Into the fight: enemies in, the combo counter counting and growing, HP and ki changing.
  for (int i = 0; i < 60 * 20; ++i) session.Tick();
  int frames = 0, framesMakingSomething = 0, framesAllocating = 0, highestCombo = 0;
  int lowestCombo = 1 << 30;
  int framesMakingGlyphs = 0;
  std::uint64_t allocations = 0;
  // What a frame makes the first time it shows something new: a glyph (a letter at a size it
  // has not had yet), a kerning pair, a picture baked on first use (a pose, a skin).
  auto texts = [&] { return renderer.Texts().GlyphCount() + renderer.Texts().KerningPairCount(); };
  auto made = [&] { return texts() + renderer.Textures().Made(); };
  for (int i = 0; i < 60 * 12 && !session.IsFinished(); ++i) {
    session.Tick();
    const std::uint64_t before = bench::AllocationCount();
    const std::uint64_t madeBefore = made();
    const std::size_t textsBefore = texts();
    session.Present(renderer);
    renderer.EndFrame();
    // The first seconds of drawing warm the buffers and the fonts. After that a frame may pay
    // only for making something for the first time; every other frame allocates nothing, but
    // for the first sight of a picture name the art does not have (remembered as none).
    if (i < 60 * 2) continue;
    ++frames;
    // The combo counter grows through sizes it has not had: its glyphs were made as the fight
    // started, so no frame of its growth makes a glyph or asks the font for a kerning pair. One
    // frame may: the first ultimate's banner names the fighter.
    const int combo = torvik::GameController::ComboCount();
    if (combo > 0) lowestCombo = std::min(lowestCombo, combo);
    highestCombo = std::max(highestCombo, combo);
    framesMakingGlyphs += texts() != textsBefore ? 1 : 0;
    if (made() != madeBefore) {
      ++framesMakingSomething;
      continue;
    }
    const std::uint64_t n = bench::AllocationCount() - before;
    allocations += n;
    framesAllocating += n > 0 ? 1 : 0;
  }
  EXPECT_GT(frames, 60 * 5);
  EXPECT_GE(highestCombo, lowestCombo + 5) << "the window should see the combo counter grow";
  EXPECT_LE(framesMakingGlyphs, 1) << "glyphs made mid-fight";
  EXPECT_LT(framesMakingSomething, frames / 10) << "new glyphs or pictures every few frames";
  EXPECT_LE(framesAllocating, 3) << allocations << " allocations over "
                                 << frames - framesMakingSomething << " warm frames";
}

}  // namespace
