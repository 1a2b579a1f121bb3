// A fight frame, logic only: the player and N enemies kept in hit reactions and knockdowns.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/input/InputSystem.h"
#include "engine/platform/Random.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/boot/GameAssets.h"
#include "game/boot/GameBoot.h"
#include "game/boot/PlainStripLevel.h"
#include "game/bosses/BaseBigBoss.h"
#include "game/bosses/BossFeatures.h"
#include "game/bosses/BossHp.h"
#include "game/bosses/GroupLightningBoltScript.h"
#include "game/core/EnemyInfor.h"
#include "game/core/GamePool.h"
#include "game/fighters/CharacterHp.h"
#include "game/fighters/Enemy.h"
#include "game/fighters/PlayerController.h"
#include "game/levels/LevelManager.h"
#include "support/AllocCounter.h"

namespace {

// Times whole fight frames in a world that GameBoot builds, once with a plain crowd and once with
// a big boss and a small wave. Each benchmark has a step that deals scripted hits and then ticks
// the scene, driven by a frame counter that runs on from the warm-up into the timed loop. Hit
// points are raised far beyond what the hits can use up, so the number of fighters stays the same
// throughout. The allocation count is read after the warm-up, so set-up costs stay out of it.
void FightFrame(benchmark::State& state) {
  const int enemies = static_cast<int>(state.range(0));
  // A fixed seed, set before the world is built, starts each run from the same random sequence so
  // that results can be compared.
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
  // At 5 a hit, 1e9 would take 200 million knockdowns to use up.
  for (auto* e : spawned) e->CharacterHp->MaxHp = e->CharacterHp->CurHp = 1e9f;
  auto& player = *world.Player;
  std::uint64_t frame = 0;
  // Every enemy is hit in turn: every 6th frame a plain hit, every 40th a knockdown.
  auto strike = [&] {
    for (std::size_t i = 0; i < spawned.size(); ++i) {
      torvik::Enemy* e = spawned[i];
      // The offset of 7 a fighter spreads the hits out: enemy 0 is knocked down at frame 0, enemy
      // 5 at frame 5 (5 + 35 = 40) and enemy 1 at frame 33 (33 + 7 = 40). Where both intervals
      // meet, as at phase 120, the knockdown is tested first and wins.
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
  // 600 frames give each enemy 15 knockdown cycles of 40 frames.
  for (int i = 0; i < 600; ++i) strike();  // warm the pools, tweens and routine frames
  std::uint64_t allocs = bench::AllocationCount();
  // Kept apart from frame, which already includes the warm-up and would make the average too low.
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

// A big-boss fight frame, logic only: the ape volleying boulders without pause, a lightning
// strike every 45 frames, 6 wave enemies and the boss all kept in hit reactions.
void BossFightFrame(benchmark::State& state) {
  eng::Random::Global().Seed(3);
  eng::Scene scene;
  auto& input = scene.AddSystem(std::make_unique<eng::InputSystem>(), {eng::FramePhase::Input});
  torvik::GameBootOptions options;
  options.StoryLevel = 7;
  options.Fighter = 1;
  options.IsAutoRevive = true;
  torvik::GameWorld world;
  std::string error;
  if (!torvik::GameBoot::Build(scene, nullptr, &input.Controls(), options, world, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  torvik::LevelManager& level = *world.Story;
  // front() needs at least one spawned boss, so the story level chosen above has to be one that
  // brings a boss during Build.
  torvik::BaseBigBoss& boss = *torvik::BossFeatures::Instance->Spawned().front();
  boss.BossHp->MaxHp = boss.BossHp->CurHp = 1e9f;
  boss.IdleDuration = 0;
  std::vector<torvik::Enemy*> wave;
  for (int i = 0; i < 6; ++i) {
    // A slanted row, from (-4, -0.6) for the first to (1, 0.65) for the sixth.
    const eng::Vec3 at{-4.f + static_cast<float>(i), -0.6f + 0.25f * static_cast<float>(i), 0};
    eng::GameObject* o = torvik::GamePool::ObjPool->Spawn(*level.EnemyPrefabs[0], at);
    auto* e = o->GetComponent<torvik::Enemy>();
    // These enemies are spawned by hand, so they are also initialised and entered in the level's
    // list by hand. The hit points come after InitEnemies, so nothing it sets can replace them.
    level.InitEnemies(*e, at, torvik::EnemyInfor{}, -1);
    level.Enemies.push_back(e);
    e->CharacterHp->MaxHp = e->CharacterHp->CurHp = 1e9f;
    wave.push_back(e);
  }
  auto& player = *world.Player;
  player.CharacterHp->MaxHp = player.CharacterHp->CurHp = 1e9f;
  const eng::ObjectTemplate& bolts = world.Assets->BigBosses.Lightning;
  // Lives outside the step because a strike is spawned in one frame and returned in a later one.
  eng::PooledRef strike;
  std::uint64_t frame = 0;
  auto step = [&] {
    const eng::Vec3 me = player.GetTransform().Position();
    for (std::size_t i = 0; i < wave.size(); ++i) {
      std::uint64_t phase = frame + i * 7;
      if (phase % 40 == 0)
        wave[i]->TakeDam(5, true, me, &player, torvik::DamSource::NormalDam);
      else if (phase % 6 == 0)
        wave[i]->TakeDam(1, false, me, &player, torvik::DamSource::NormalDam);
    }
    // The knockdown flag is only looked at on every 6th frame, so it is true when the frame
    // divides by both 6 and 40, which is every 120th.
    if (frame % 6 == 0) boss.TakeDam(1, frame % 40 == 0, me, &player, torvik::DamSource::NormalDam);
    // Strikes start at frames 0, 45, 90 and are handed back at 20, 65, 110. Each one is returned
    // before the next is spawned, so a single ref is enough.
    if (frame % 45 == 0) {
      eng::GameObject* o = torvik::GamePool::BulletPool->Spawn(bolts, {2, 3, 0});
      auto* group = o->GetComponent<torvik::GroupLightningBoltScript>();
      group->UpdatePosition({2, 3, 0}, me);
      group->Trigger();
      strike = torvik::GamePool::BulletPool->RefOf(o);
    } else if (frame % 45 == 20) {
      torvik::GamePool::ReturnIfOut(strike);
    }
    ++frame;
    scene.Tick();
  };
  // 900 frames cover 20 whole strike cycles, so both spawning and returning bolts are warm.
  for (int i = 0; i < 900; ++i) step();  // the opening, then warm pools, tweens and routines
  std::uint64_t allocs = bench::AllocationCount();
  std::uint64_t frames = 0;
  for (auto _ : state) {
    step();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::AllocationCount() - allocs) / static_cast<double>(frames);
  // Counts the six wave enemies; the boss is not included.
  state.counters["enemies"] = static_cast<double>(wave.size());
}

BENCHMARK(BossFightFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
