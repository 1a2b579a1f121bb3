// Start-up cost of reading and checking the whole campaign: 27 level files, the pacing table and
// the backgrounds.
#include <benchmark/benchmark.h>

#include "engine/platform/Log.h"
#include "game/levels/LevelCatalog.h"

static void BM_LoadCampaign(benchmark::State& state) {
  eng::Log::SetSilent(true);
  for (auto _ : state) {
    torvik::LevelCatalog catalog;
    const bool isOk = catalog.Load(TORVIK_DATA_DIR);
    benchmark::DoNotOptimize(isOk);
    if (!isOk) state.SkipWithError("the committed campaign does not load");
  }
}
BENCHMARK(BM_LoadCampaign)->Unit(benchmark::kMillisecond);
