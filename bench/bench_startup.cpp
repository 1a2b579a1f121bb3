// Start-up. Headless: from nothing to the end of the first simulated frame, as a test or a bot
// run pays it (the session boots the scene, the profile, the controls and the game). Windowed:
// from opening the window to the first presented frame, art baked and sounds synthesised, as a
// player waits for it (run with SDL_VIDEODRIVER=offscreen where there is no display).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/RunOptions.h"
#include "app/Session.h"
#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace {

void BM_HeadlessStartToFirstFrame(benchmark::State& state) {
  eng::Log::SetSilent(true);
  auto dir = std::filesystem::temp_directory_path() / "torvik_bench_startup";
  std::filesystem::create_directories(dir);
  app::RunOptions options;
  options.Headless = true;
  options.ProfilePath = (dir / "profile.db").string();
  for (auto _ : state) {
    app::Session session(options);
    std::string error;
    if (!session.Boot(error)) state.SkipWithError(error.c_str());
    session.Tick();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_HeadlessStartToFirstFrame)->Unit(benchmark::kMillisecond);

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
