// Real frames of the game compared with pictures taken when they were known good: a story level
// booted as the game boots it, played by the bot with a fixed seed, drawn with the HUD by our own
// rasteriser on one and on three threads. A change to the rasteriser must leave them the same
// within a small tolerance. When the art or a level changes on purpose, bless the new frames
// with TORVIK_BLESS_GOLDEN=1 and look at them before committing.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/RunOptions.h"
#include "app/Session.h"
#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/Window.h"

namespace {

constexpr int kWidth = 640, kHeight = 360;

struct Shot {
  int Level;
  double At;  // simulated seconds
  const char* File;
};

std::filesystem::path GoldenDir() { return std::filesystem::path(TORVIK_TESTS_DIR) / "app/golden"; }

// Draws the frame at `shot.At` into a new surface.
std::unique_ptr<eng::Window> DrawShot(const Shot& shot, int threads) {
  eng::Log::SetSilent(true);
  const auto dir = std::filesystem::temp_directory_path() /
                   (std::string("torvik_golden_frame_test") + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  app::RunOptions options;
  options.Headless = true;
  options.Level = shot.Level;
  options.Autoplay = true;
  options.WindowWidth = kWidth;
  options.WindowHeight = kHeight;
  options.ProfilePath = (dir / "profile.db").string();
  std::string error;
  auto surface = eng::Window::OpenHeadless(kWidth, kHeight, &error, eng::HeadlessRaster::Builtin);
  if (!surface) return nullptr;
  eng::Renderer renderer(*surface);
  renderer.Rasterizer()->SetThreadCount(threads);
  app::Session session(options);
  session.AttachRenderer(renderer);
  session.SetViewSize(kWidth, kHeight);
  if (!session.Boot(error)) return nullptr;
  const auto frames = static_cast<int>(shot.At * 60 + 0.5);
  for (int i = 0; i < frames && !session.IsFinished(); ++i) session.Tick();
  session.Present(renderer);
  return surface;
}

TEST(GoldenFrames, RealFramesLookAsTheyDid) {
  const Shot shots[] = {
      {10, 24, "level10_24s_640x360.png"},  // bamboo stage, ghost trails, glows, the combo
      {1, 8, "level1_8s_640x360.png"},      // a barrel, the progress bar, the wave
      {20, 15, "level20_15s_640x360.png"},  // temple stage, boss bar, combo, additive flare
  };
  const bool isBlessing = std::getenv("TORVIK_BLESS_GOLDEN") != nullptr;
  for (const Shot& shot : shots) {
    SCOPED_TRACE(shot.File);
    const std::filesystem::path golden = GoldenDir() / shot.File;
    if (isBlessing) {
      auto surface = DrawShot(shot, 1);
      ASSERT_TRUE(surface);
      ASSERT_TRUE(surface->SavePng(golden.string()));
      continue;
    }
    SDL_Surface* loaded = IMG_Load(golden.string().c_str());
    ASSERT_TRUE(loaded) << IMG_GetError();
    SDL_Surface* want = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_TRUE(want);
    ASSERT_EQ(want->w, kWidth);
    ASSERT_EQ(want->h, kHeight);
    for (int threads : {1, 3}) {
      SCOPED_TRACE(threads);
      auto surface = DrawShot(shot, threads);
      ASSERT_TRUE(surface);
      // Rounding may move a channel by a level or two; a misplaced or missing picture moves
      // many pixels by far more.
      int off = 0;
      long long total = 0;
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
          const auto* w = static_cast<const std::uint8_t*>(want->pixels) + y * want->pitch + x * 4;
          const eng::Rgba8 got = surface->ReadPixel(x, y);
          const int d =
              std::max({std::abs(got.R - w[0]), std::abs(got.G - w[1]), std::abs(got.B - w[2])});
          total += d;
          off += d > 8 ? 1 : 0;
        }
      EXPECT_LE(off, kWidth * kHeight / 1000)
          << "pixels off by more than 8 levels; if the art or the level changed on purpose, take "
             "the frames again with TORVIK_BLESS_GOLDEN=1 and look at them";
      EXPECT_LE(double(total) / (kWidth * kHeight), 0.5) << "mean difference";
    }
    SDL_FreeSurface(want);
  }
}

}  // namespace
