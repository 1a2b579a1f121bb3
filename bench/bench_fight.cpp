// A fight frame, logic only: the player and N enemies kept in hit reactions and knockdowns.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/input/InputSystem.h"
#include "engine/platform/Random.h"
#include "engine/scene/Scene.h"
#include "game/boot/GameBoot.h"
#include "game/boot/PlainStripLevel.h"
#include "game/fighters/CharacterHp.h"
#include "game/fighters/Enemy.h"
#include "game/fighters/PlayerController.h"
#include "support/AllocCounter.h"

namespace {

void FightFrame(benchmark::State& state) {
  const int enemies = static_cast<int>(state.range(0));
  eng::Random::Global().Seed(3);
  eng::Scene scene;
  auto& input = scene.AddSystem(std::make_unique<eng::InputSystem>(), {eng::FramePhase::Input});
  torvik::GameBootOptions options;
  options.EnemyCount = enemies;
  options.Fighter = 1;
  torvik::GameWorld world;
  std::string error;
  if (!torvik::GameBoot::Build(scene, nullptr, &input.Controls(), options, world, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  auto& spawned = world.Level->Spawned();
  for (auto* e : spawned) e->CharacterHp->MaxHp = e->CharacterHp->CurHp = 1e9f;
  auto& player = *world.Player;
  std::uint64_t frame = 0;
  // Every enemy is hit in turn: every 6th frame a plain hit, every 40th a knockdown.
  auto strike = [&] {
    for (std::size_t i = 0; i < spawned.size(); ++i) {
      torvik::Enemy* e = spawned[i];
      std::uint64_t phase = frame + i * 7;
      if (phase % 40 == 0)
        e->TakeDam(5, true, player.GetTransform().Position(), &player,
                   torvik::DamSource::NormalDam);
      else if (phase % 6 == 0)
        e->TakeDam(1, false, player.GetTransform().Position(), &player,
                   torvik::DamSource::NormalDam);
    }
    ++frame;
    scene.Tick();
  };
  for (int i = 0; i < 600; ++i) strike();  // warm the pools, tweens and routine frames
  std::uint64_t allocs = bench::AllocationCount();
  std::uint64_t frames = 0;
  for (auto _ : state) {
    strike();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::AllocationCount() - allocs) / static_cast<double>(frames);
  state.counters["enemies"] = enemies;
}

BENCHMARK(FightFrame)
    ->Arg(12)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
