// What a player's frame costs with the interface up, through the runner's own path (the
// session ticks the scene and draws the world and the interface into a 1280x720 headless
// picture): the plain fight with its HUD, the home page with no fight, and the pause popup over
// a fight. Allocations are counted at malloc once the frame is warm.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/Session.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "support/AllocCounter.h"

namespace {

enum Case : int { kFight = 0, kHome = 1, kPauseOverFight = 2 };

void PageFrame(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  app::RunOptions options;
  options.Headless = true;
  options.Ads = "none";  // no card comes up in the middle of the measure
  options.ProfilePath = "/tmp/torvik-bench-pages.db";
  std::remove(options.ProfilePath.c_str());
  if (which != kHome) options.Level = 1;
  if (which == kHome) options.Screen = "home";
  if (which == kPauseOverFight) options.Screen = "pause";
  std::string error;
  auto window = eng::Window::OpenHeadless(1280, 720, &error);
  if (!window) {
    state.SkipWithError(error.c_str());
    return;
  }
  eng::Renderer renderer(*window);
  app::Session session(options);
  session.AttachRenderer(renderer);
  session.SetViewSize(1280, 720);
  if (!session.Boot(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  auto frame = [&] {
    session.Tick();
    session.Present(renderer);
  };
  for (int i = 0; i < 600; ++i) frame();  // past the loading, the pop of the page, warm pools
  std::uint64_t allocs = bench::AllocationCount();
  std::uint64_t frames = 0;
  for (auto _ : state) {
    frame();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::AllocationCount() - allocs) / static_cast<double>(frames);
}

BENCHMARK(PageFrame)
    ->ArgName("fight0_home1_pause2")
    ->Arg(kFight)
    ->Arg(kHome)
    ->Arg(kPauseOverFight)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
