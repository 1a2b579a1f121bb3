// A whole story level played by the bot headless at the fixed frame time, from the first wave
// to the win: simulated seconds per wall second, and heap allocations per frame once the first
// wave is over (the pools are warm by then).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/input/InputSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/Scene.h"
#include "game/boot/GameBoot.h"
#include "game/boot/PlayerBot.h"
#include "game/controls/FightControls.h"
#include "game/levels/LevelManager.h"
#include "support/AllocCounter.h"

namespace {

// Plays one whole level per iteration, timing only the tick loop: building the scene and
// destroying it both happen with the clock paused. The totals run across iterations and are turned
// into averages at the end.
void StoryLevelByBot(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  eng::Log::SetSilent(true);
  double simulated = 0;
  std::uint64_t steadyFrames = 0, steadyAllocs = 0, frames = 0;
  int completed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Reseeded for each iteration, so every playthrough starts from the same random state.
    eng::Random::Global().Seed(7);
    auto scene = std::make_unique<eng::Scene>();
    auto& input = scene->AddSystem(std::make_unique<eng::InputSystem>(), {eng::FramePhase::Input});
    if (!torvik::FightControls::Register(input.Controls())) {
      state.SkipWithError("the fight's controls could not be registered");
      return;
    }
    input.AddSource(std::make_unique<torvik::PlayerBot>(input.Controls()));
    torvik::GameBootOptions options;
    options.StoryLevel = level;
    options.Fighter = 1;
    torvik::GameWorld world;
    std::string error;
    if (!torvik::GameBoot::Build(*scene, nullptr, &input.Controls(), options, world, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    torvik::LevelManager& lm = *world.Story;
    state.ResumeTiming();

    // Simulated time is measured from here, so anything already on the scene's clock after the
    // build is left out.
    const double start = scene->Time().Time();
    std::uint64_t allocsAtSteady = 0;
    bool isSteady = false;
    // Ends on a win, a loss or 400 simulated seconds, so a bot that gets stuck cannot hang the
    // run.
    while (!lm.IsCompleted() && !lm.IsGameOver() && scene->Time().Time() - start < 400) {
      // Checked before the tick, so the first steady frame has both its allocations and itself
      // counted.
      if (!isSteady && lm.WavesReleased() >= 2) {
        isSteady = true;
        allocsAtSteady = bench::AllocationCount();
      }
      scene->Tick();
      ++frames;
      if (isSteady) ++steadyFrames;
    }
    // A run that never releases a second wave adds neither frames nor allocations, which keeps the
    // ratio consistent.
    if (isSteady) steadyAllocs += bench::AllocationCount() - allocsAtSteady;
    simulated += scene->Time().Time() - start;
    completed += lm.IsCompleted() ? 1 : 0;

    state.PauseTiming();
    // Must follow the last use of lm, which belongs to the fight built in this scene.
    scene.reset();
    state.ResumeTiming();
  }
  state.counters["sim_seconds_per_wall_second"] =
      benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.counters["sim_seconds_per_level"] = simulated / static_cast<double>(state.iterations());
  state.counters["allocs_per_frame_after_wave_1"] =
      steadyFrames ? static_cast<double>(steadyAllocs) / static_cast<double>(steadyFrames) : 0;
  // A share of runs, not a count: two wins in three iterations give about 0.67.
  state.counters["completed"] =
      static_cast<double>(completed) / static_cast<double>(state.iterations());
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}

BENCHMARK(StoryLevelByBot)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
