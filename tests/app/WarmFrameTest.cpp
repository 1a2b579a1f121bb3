// A warm fight frame draws without touching the heap: a story level booted as the game boots it,
// played by the bot with the HUD, drawn by our own rasteriser. Allocations are counted at malloc,
// so SDL_ttf, FreeType and SDL count as much as our own code.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/RunOptions.h"
#include "app/Session.h"
#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "support/AllocCounter.h"

namespace {

TEST(WarmFrame, DrawingAFightFrameAllocatesNothing) {
  eng::Log::SetSilent(true);
  const auto dir = std::filesystem::temp_directory_path() / "torvik_warm_frame_test";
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

  // Into the fight: enemies in, the combo counter counting, HP and ki changing.
  for (int i = 0; i < 60 * 20; ++i) session.Tick();
  std::uint64_t drawAllocations = 0;
  int frames = 0;
  for (int i = 0; i < 60 * 12 && !session.IsFinished(); ++i) {
    session.Tick();
    const std::uint64_t before = bench::AllocationCount();
    session.Present(renderer);
    renderer.EndFrame();
    // The first seconds of drawing warm the glyphs, the buffers and the fonts.
    if (i >= 60 * 2) {
      drawAllocations += bench::AllocationCount() - before;
      ++frames;
    }
  }
  EXPECT_GT(frames, 60 * 5);
  EXPECT_EQ(drawAllocations, 0u) << "over " << frames << " warm frames";
}

}  // namespace
