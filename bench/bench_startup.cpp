// Start-up. Headless: from nothing to the end of the first simulated frame, as a test or a bot
// run pays it (the session boots the scene, the profile, the controls and the game), with the
// caches of an earlier run (skeletons in binary form) and as a first run finds them (empty).
// Windowed:
// from opening the window to the first presented frame, art baked and sounds synthesised, as a
// player waits for it (run with SDL_VIDEODRIVER=offscreen where there is no display).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/RunOptions.h"
#include "app/Session.h"
#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace {

void HeadlessStart(benchmark::State& state, bool isFirstRun) {
  eng::Log::SetSilent(true);
  auto dir = std::filesystem::temp_directory_path() / "torvik_bench_startup";
  std::filesystem::create_directories(dir);
  app::RunOptions options;
  options.Headless = true;
  options.ProfilePath = (dir / "profile.db").string();
  // A cache folder of its own, so a first run is measured as one and the player's is untouched.
  const auto cache = dir / "cache";
  const char* given = std::getenv("XDG_CACHE_HOME");
  const std::string oldCache = given ? given : "";
  ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
  for (auto _ : state) {
    if (isFirstRun) {
      state.PauseTiming();
      std::filesystem::remove_all(cache);
      state.ResumeTiming();
    }
    app::Session session(options);
    std::string error;
    if (!session.Boot(error)) state.SkipWithError(error.c_str());
    session.Tick();
    benchmark::ClobberMemory();
  }
  if (given)
    ::setenv("XDG_CACHE_HOME", oldCache.c_str(), 1);
  else
    ::unsetenv("XDG_CACHE_HOME");
}

void BM_HeadlessStartToFirstFrame(benchmark::State& state) { HeadlessStart(state, false); }
BENCHMARK(BM_HeadlessStartToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_HeadlessFirstRunStartToFirstFrame(benchmark::State& state) { HeadlessStart(state, true); }
BENCHMARK(BM_HeadlessFirstRunStartToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_WindowStartToFirstPresentedFrame(benchmark::State& state) {
  eng::Log::SetSilent(true);
  auto dir = std::filesystem::temp_directory_path() / "torvik_bench_startup_window";
  std::filesystem::create_directories(dir);
  app::RunOptions options;
  options.Level = 10;
  options.Mute = true;
  options.ProfilePath = (dir / "profile.db").string();
  for (auto _ : state) {
    std::string error;
    eng::WindowOptions wo;
    wo.Width = options.WindowWidth;
    wo.Height = options.WindowHeight;
    auto window = eng::Window::Open(wo, &error);
    if (!window) {
      state.SkipWithError(error.c_str());
      return;
    }
    eng::Renderer renderer(*window);
    app::Session session(options);
    session.AttachRenderer(renderer);
    if (!session.Boot(error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    session.SetViewSize(options.WindowWidth, options.WindowHeight);
    session.Tick();
    session.Present(renderer);
    renderer.EndFrame();
    state.PauseTiming();  // closing the window is not start-up
    session.Finish();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_WindowStartToFirstPresentedFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
