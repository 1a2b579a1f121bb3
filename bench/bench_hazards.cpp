// A story fight frame, logic only, with 12 enemies on the strip: once on a plain level and once
// under the last level's mix of flying hazards (falling fire, fire orbs, energy beams), so the
// cost of the hazards reads as the difference. Median of the frame and heap allocations per frame
// once the pools are warm (every hazard has come at least once by then).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/Scene.h"
#include "game/boot/GameBoot.h"
#include "game/core/GameController.h"
#include "game/fighters/CharacterHp.h"
#include "game/fighters/Enemy.h"
#include "game/fighters/PlayerController.h"
#include "game/levels/LevelManager.h"
#include "support/AllocCounter.h"

namespace {

torvik::LevelInfor Level(bool hasHazards) {
  torvik::LevelInfor l;
  torvik::WaveInfor w{true, {}};
  for (int i = 0; i < 12; ++i) {
    torvik::EnemyInfor e;
    e.Delay = 0.1f * static_cast<float>(i);
    e.Type = static_cast<torvik::EType>(i % 4);
    w.Enemies.push_back(e);
  }
  l.Waves.push_back(w);
  if (!hasHazards) return l;
  l.IsFireBullet = true;
  l.NumOfFireBulletsFallingAtTheSameTime = 2;
  l.DelayBetween2FireBulletFalling = 6;
  l.FireBulletFallDirrect = {0.15f, -1, 0};
  l.IsFireOrbMap = true;
  l.DelayFirstTimeFireOrb = 2;
  l.DelayTimeFireOrb = 12;
  l.IsSurjaMap = true;
  l.DelayFirstTimeSurja = 3;
  l.DelayTimeSurja = 8;
  return l;
}

void HazardFrame(benchmark::State& state) {
  const bool hasHazards = state.range(0) != 0;
  eng::Log::SetSilent(true);
  eng::Random::Global().Seed(3);
  eng::Scene scene;
  auto& input = scene.AddSystem(std::make_unique<eng::InputSystem>(), {eng::FramePhase::Input});
  torvik::GameBootOptions options;
  options.StoryLevel = 1;
  options.StartFight = false;
  options.Fighter = 1;
  torvik::GameWorld world;
  std::string error;
  if (!torvik::GameBoot::Build(scene, nullptr, &input.Controls(), options, world, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::vector<torvik::LevelInfor> levels{Level(hasHazards), torvik::LevelInfor{}};
  torvik::LevelManager& lm = *world.Story;
  lm.Levels = &levels;
  lm.SetCurLevelIndex(0);
  world.Controller->StartGame();
  // Nobody falls: the fight and the hazards go on for as long as the benchmark runs.
  auto& player = *world.Player;
  auto keepAlive = [&] {
    player.CharacterHp->MaxHp = player.CharacterHp->CurHp = 1e9f;
    for (torvik::Enemy* e : lm.Spawned()) e->CharacterHp->MaxHp = e->CharacterHp->CurHp = 1e9f;
  };
  for (int i = 0; i < 60 * 60; ++i) {  // warm: every hazard has come and gone several times
    keepAlive();
    scene.Tick();
  }
  const std::uint64_t allocs = bench::AllocationCount();
  std::uint64_t frames = 0;
  for (auto _ : state) {
    keepAlive();
    scene.Tick();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::AllocationCount() - allocs) / static_cast<double>(frames);
  state.counters["enemies"] = static_cast<double>(lm.Spawned().size());
}

BENCHMARK(HazardFrame)
    ->ArgName("hazards")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
