// Headless start-up: from nothing to the end of the first simulated frame, as a test or a bot
// run pays it (the session boots the scene, the profile, the controls and the game).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/RunOptions.h"
#include "app/Session.h"
#include "engine/platform/Log.h"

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

}  // namespace
