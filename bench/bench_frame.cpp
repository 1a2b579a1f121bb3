// The real frame: story level 10 booted as the game boots it (the session, the art baked for the
// output, the HUD), played by the bot to a busy moment, then frames of tick + draw into the
// headless frame. Beside it, on the same frames: SDL's own software renderer, and the fill limit
// (a plain loop that clears the frame and blends a full-frame picture over it as many times as
// the frame's measured overdraw). Each case reports the median, p95 and worst frame, the ratios
// to the fill limit and to SDL's renderer, and heap allocations per frame counted at malloc.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/RunOptions.h"
#include "app/Session.h"
#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/Window.h"
#include "support/AllocCounter.h"

namespace {

constexpr int kLevel = 10;
constexpr std::uint64_t kSeed = 1;
constexpr int kBusyFrames = 60 * 24;  // the bot's first 24 s: enemies in, effects flying
constexpr int kWarmFrames = 120;      // drawn before measuring: text, pools and caches warm
constexpr int kMeasuredFrames = 240;

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Spread {
  double Median = 0, P95 = 0, Worst = 0;
};

Spread SpreadOf(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  auto at = [&](double q) {
    return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * double(ms.size() - 1) + 0.5))];
  };
  return {at(0.5), at(0.95), ms.back()};
}

// ---- the fill limit ----

typedef std::uint8_t U8x16 __attribute__((vector_size(16)));
typedef std::uint16_t U16x16 __attribute__((vector_size(32)));

// Premultiplied "over", four pixels at a time, the arithmetic any blender of this format pays.
template <int kDummy>
[[gnu::always_inline]] inline void BlendRow(std::uint32_t* d, const std::uint32_t* s, int n) {
  for (int i = 0; i + 4 <= n; i += 4) {
    U8x16 s8, d8;
    __builtin_memcpy(&s8, s + i, 16);
    __builtin_memcpy(&d8, d + i, 16);
    U16x16 src = __builtin_convertvector(s8, U16x16), dst = __builtin_convertvector(d8, U16x16);
    const U16x16 keep = 255 - __builtin_shuffle(src, U16x16{3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11,
                                                            15, 15, 15, 15});
    U16x16 t = dst * keep + 128;
    dst = src + ((t + (t >> 8)) >> 8);
    d8 = __builtin_convertvector(dst, U8x16);
    __builtin_memcpy(d + i, &d8, 16);
  }
}

void FillFramePlain(std::uint32_t* frame, const std::uint32_t* picture, int w, int h,
                    double layers) {
  std::fill_n(frame, std::size_t(w) * h, 0xFF1B2233u);
  for (double left = layers; left > 0; left -= 1) {
    const int rows = left >= 1 ? h : static_cast<int>(left * h);
    for (int y = 0; y < rows; ++y)
      BlendRow<0>(frame + std::size_t(y) * w, picture + std::size_t(y) * w, w);
  }
}

__attribute__((target("avx2"))) void FillFrameAvx2(std::uint32_t* frame,
                                                   const std::uint32_t* picture, int w, int h,
                                                   double layers) {
  std::fill_n(frame, std::size_t(w) * h, 0xFF1B2233u);
  for (double left = layers; left > 0; left -= 1) {
    const int rows = left >= 1 ? h : static_cast<int>(left * h);
    for (int y = 0; y < rows; ++y)
      BlendRow<1>(frame + std::size_t(y) * w, picture + std::size_t(y) * w, w);
  }
}

// Median of a few passes of the fill limit at this size and overdraw, on one thread.
double FillLimitMs(int w, int h, double layers) {
  std::vector<std::uint32_t> frame(std::size_t(w) * h), picture(frame.size());
  for (std::size_t i = 0; i < picture.size(); ++i) {
    const std::uint32_t a = (i / 7) % 3 == 0 ? 255 : 128;  // opaque and half-covered texels
    picture[i] = a << 24 | (a / 2) << 16 | (a / 3) << 8 | (a / 4);
  }
  const bool hasAvx2 = __builtin_cpu_supports("avx2");
  std::vector<double> ms;
  for (int pass = 0; pass < 31; ++pass) {
    auto t0 = Clock::now();
    if (hasAvx2) {
      FillFrameAvx2(frame.data(), picture.data(), w, h, layers);
    } else {
      FillFramePlain(frame.data(), picture.data(), w, h, layers);
    }
    benchmark::DoNotOptimize(frame.data());
    benchmark::ClobberMemory();
    ms.push_back(Ms(Clock::now() - t0));
  }
  return SpreadOf(ms).Median;
}

// ---- the real frame ----

struct Booted {
  std::unique_ptr<eng::Window> Surface;
  std::unique_ptr<eng::Renderer> Renderer;
  std::unique_ptr<app::Session> Session;
};

bool Boot(Booted& b, int w, int h, eng::HeadlessRaster raster, std::string& error) {
  eng::Log::SetSilent(true);
  auto dir = std::filesystem::temp_directory_path() / "torvik_bench_frame";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  app::RunOptions options;
  options.Headless = true;
  options.Level = kLevel;
  options.Autoplay = true;
  options.Seed = kSeed;
  options.WindowWidth = w;
  options.WindowHeight = h;
  options.ProfilePath = (dir / "profile.db").string();
  b.Surface = eng::Window::OpenHeadless(w, h, &error, raster);
  if (!b.Surface) return false;
  b.Renderer = std::make_unique<eng::Renderer>(*b.Surface);
  b.Session = std::make_unique<app::Session>(options);
  b.Session->AttachRenderer(*b.Renderer);
  b.Session->SetViewSize(w, h);
  return b.Session->Boot(error);
}

// Median frame of SDL's software renderer per output height, measured by the Sdl cases (which
// run first) for the ratio of ours to it.
std::map<int, double>& SdlMedians() {
  static std::map<int, double> medians;
  return medians;
}

void RealFrame(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  const int threads = static_cast<int>(state.range(2));  // 0: SDL's software renderer
  Booted b;
  std::string error;
  if (!Boot(b, w, h, threads == 0 ? eng::HeadlessRaster::Sdl : eng::HeadlessRaster::Builtin,
            error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  eng::SoftwareRasterizer* raster = b.Renderer->Rasterizer();
  if (raster) raster->SetThreadCount(threads);
  app::Session& s = *b.Session;
  auto frame = [&] {
    s.Tick();
    s.Present(*b.Renderer);
    b.Renderer->EndFrame();
  };
  // Logic alone up to the busy moment, its allocations counted on the second half.
  for (int i = 0; i < kBusyFrames / 2 && !s.IsFinished(); ++i) s.Tick();
  const std::uint64_t logicAllocs = bench::AllocationCount();
  for (int i = 0; i < kBusyFrames / 2 && !s.IsFinished(); ++i) s.Tick();
  const double logicPerFrame =
      double(bench::AllocationCount() - logicAllocs) / double(kBusyFrames / 2);
  for (int i = 0; i < kWarmFrames; ++i) frame();

  std::vector<double> ms, drawMs;
  ms.reserve(kMeasuredFrames);
  drawMs.reserve(kMeasuredFrames);
  std::uint64_t pixels = 0, straight = 0;
  std::uint64_t allocs = 0, warmAllocs = 0, batches = 0;
  int warmFrames = 0;
  // What a frame makes the first time it shows something: a glyph, a kerning pair, a picture,
  // a line too big for the atlas.
  auto made = [&] {
    const eng::TextCache& texts = b.Renderer->Texts();
    return texts.GlyphCount() + texts.KerningPairCount() + texts.Misses() +
           b.Renderer->Textures().Made();
  };
  const std::size_t glyphsBefore = b.Renderer->Texts().GlyphCount();
  const std::uint64_t textsBefore = b.Renderer->Texts().Misses();
  for (auto _ : state) {
    const std::uint64_t allocsBefore = bench::AllocationCount();
    for (int i = 0; i < kMeasuredFrames; ++i) {
      const std::uint64_t pixelsBefore = raster ? raster->PixelsDrawn() : 0;
      const std::uint64_t straightBefore = raster ? raster->PixelsStraight() : 0;
      const std::uint64_t frameAllocs = bench::AllocationCount();
      const std::uint64_t madeBefore = made();
      auto t0 = Clock::now();
      s.Tick();
      auto t1 = Clock::now();
      s.Present(*b.Renderer);
      b.Renderer->EndFrame();
      auto t2 = Clock::now();
      if (made() == madeBefore) {
        ++warmFrames;
        warmAllocs += bench::AllocationCount() - frameAllocs;
      }
      ms.push_back(Ms(t2 - t0));
      drawMs.push_back(Ms(t2 - t1));
      batches += b.Renderer->Stats().Batches;
      if (raster) {
        pixels += raster->PixelsDrawn() - pixelsBefore;
        straight += raster->PixelsStraight() - straightBefore;
      }
    }
    allocs = bench::AllocationCount() - allocsBefore;
    state.SetIterationTime(SpreadOf(ms).Median / 1000.0);
  }
  const Spread all = SpreadOf(ms), draw = SpreadOf(drawMs);
  state.counters["median_ms"] = all.Median;
  state.counters["p95_ms"] = all.P95;
  state.counters["worst_ms"] = all.Worst;
  state.counters["draw_ms"] = draw.Median;
  state.counters["allocs_per_frame"] = double(allocs) / kMeasuredFrames;
  // Geometry calls: a body that flashes, or any change of texture or blend, starts a new one.
  state.counters["batches_per_frame"] = double(batches) / double(ms.size());
  state.counters["logic_allocs_per_frame"] = logicPerFrame;
  // The same over the frames that made nothing for the first time.
  state.counters["warm_allocs_per_frame"] = warmFrames ? double(warmAllocs) / warmFrames : 0.0;
  // Glyphs drawn for the first time in the measured frames (a banner's letters at each size of
  // its zoom): the one allocation a warm frame may still make.
  state.counters["new_glyphs"] = double(b.Renderer->Texts().GlyphCount() - glyphsBefore);
  // Lines too big for the glyph atlas rasterised whole, for the first time.
  state.counters["new_texts"] = double(b.Renderer->Texts().Misses() - textsBefore);
  if (!raster) {
    SdlMedians()[h] = all.Median;
    state.SetLabel("SDL software renderer");
    return;
  }
  const double overdraw = double(pixels) / kMeasuredFrames / (double(w) * h);
  const double fill = FillLimitMs(w, h, overdraw);
  state.counters["overdraw"] = overdraw;
  // The share of drawn pixels that took the 1:1 straight path.
  state.counters["straight_share"] = pixels ? double(straight) / double(pixels) : 0.0;
  state.counters["fill_limit_ms"] = fill;
  state.counters["x_fill_limit"] = draw.Median / fill;
  auto sdl = SdlMedians().find(h);
  if (sdl != SdlMedians().end()) state.counters["x_faster_than_sdl"] = sdl->second / all.Median;
  state.SetLabel(std::to_string(threads) + " thread" + (threads > 1 ? "s" : ""));
}

// SDL's renderer first at each size, so ours can be put beside it.
BENCHMARK(RealFrame)
    ->ArgNames({"w", "h", "threads"})
    ->Args({1280, 720, 0})
    ->Args({1280, 720, 1})
    ->Args({1280, 720, 2})
    ->Args({1280, 720, 4})
    ->Args({1920, 1080, 0})
    ->Args({1920, 1080, 1})
    ->Args({1920, 1080, 2})
    ->Args({1920, 1080, 4})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
