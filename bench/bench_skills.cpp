// A fight frame with big moves in flight, logic only: 12 enemies, three energy waves, ten fire
// orbs and 100 ki bullets, each put back out as soon as it is gone. Arg 0 runs the same fight
// without projectiles, for comparison.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

#include "engine/input/InputSystem.h"
#include "engine/platform/Random.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/boot/GameBoot.h"
#include "game/boot/PlainStripLevel.h"
#include "game/core/GameController.h"
#include "game/core/GamePool.h"
#include "game/core/GameReferences.h"
#include "game/fighters/CharacterHp.h"
#include "game/fighters/Enemy.h"
#include "game/fighters/PlayerController.h"
#include "game/skills/Bullet.h"
#include "game/skills/FireOrb.h"
#include "game/skills/Surja.h"
#include "support/AllocCounter.h"

namespace {

using torvik::GamePool;

// Builds one headless world, then drives it through two lambdas: frame() calls keepOut() to refill
// the empty projectile slots and then ticks the scene. Building and warming happen before the
// timed loop, so the reported time covers refills and ticks only.
void SkillsFrame(benchmark::State& state) {
  const bool withSkills = state.range(0) != 0;
  // Seeded before the world is built, because the refills below draw from this same global
  // generator; each repetition thus starts from the same sequence.
  eng::Random::Global().Seed(5);
  eng::Scene scene;
  auto& input = scene.AddSystem(std::make_unique<eng::InputSystem>(), {eng::FramePhase::Input});
  torvik::GameBootOptions options;
  options.EnemyCount = 12;
  options.Fighter = 1;
  torvik::GameWorld world;
  std::string error;
  if (!torvik::GameBoot::Build(scene, nullptr, &input.Controls(), options, world, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  auto& spawned = world.Level->Spawned();
  for (std::size_t i = 0; i < spawned.size(); ++i) {
    torvik::Enemy* e = spawned[i];
    // Far more hit points than the fight is meant to use up, so the number of fighters, and with
    // it the load, does not shrink while measuring.
    e->CharacterHp->MaxHp = e->CharacterHp->CurHp = 1e9f;
    // Spreads the enemies one unit apart over three rows: i = 4 stands at x = -2, y = 1 * 0.5 -
    // 0.5 = 0.
    e->SetPosition({-6.f + static_cast<float>(i), (i % 3) * 0.5f - 0.5f, 0});
  }
  auto& player = *world.Player;
  player.CharacterHp->MaxHp = player.CharacterHp->CurHp = 1e9f;
  auto* refs = torvik::GameReferences::Instance;
  eng::LayerMask enemies = world.Controller->enemyLayerMask;
  auto& rng = eng::Random::Global();

  std::array<eng::GameObject*, 3> waves{};
  std::array<eng::GameObject*, 10> orbs{};
  std::array<eng::GameObject*, 100> bullets{};
  std::array<float, 3> waveAge{};
  const char* waveNames[] = {"SurjaBlue", "SurjaRed", "SurjaYellow"};
  auto keepOut = [&] {
    float dt = scene.Time().DeltaTime();
    for (std::size_t i = 0; i < waves.size(); ++i) {
      waveAge[i] += dt;
      // An ultimate lasts about 1.7 s after its wave is out; then the next one fires.
      if (waves[i] && waveAge[i] > 1.7f) {
        // Clearing the slot makes the next test spawn the replacement in this same frame.
        GamePool::ObjPool->Despawn(waves[i]);
        waves[i] = nullptr;
      }
      if (!waves[i]) {
        // The heights come out as 0.6, 1.1 and 1.6, each 1.1 above one of the enemy rows at -0.5,
        // 0 and 0.5.
        waves[i] = GamePool::ObjPool->Spawn(*refs->FindSkill(waveNames[i]),
                                            {-7.f, -0.5f + 0.5f * i + 1.1f, 0});
        auto* s = waves[i]->GetComponent<torvik::Surja>();
        s->TargetMask = enemies;
        s->StartSkill(&player);
        waveAge[i] = 0;
      }
    }
    for (auto& o : orbs) {
      // A slot is refilled when it is still null, as on the first frame, or when its object has
      // gone inactive.
      if (o && o->IsActiveSelf()) continue;
      o = GamePool::ObjPool->Spawn(*refs->FindSkill("FireOrbRed"),
                                   {rng.Range(-6.f, 6.f), rng.Range(0.5f, 1.6f), 0});
      auto* f = o->GetComponent<torvik::FireOrb>();
      f->TargetMask = enemies;
      f->SetDirect({rng.Range(0, 2) ? 1.f : -1.f, 0, 0});
      f->StartSkill(&player);
    }
    for (auto& o : bullets) {
      if (o && o->IsActiveSelf()) continue;
      eng::Vec3 at{rng.Range(-6.f, 6.f), rng.Range(0.3f, 1.7f), 0};
      o = GamePool::ObjPool->Spawn(*refs->PlayerBulletPrefab, at);
      o->GetComponent<torvik::Bullet>()->SetDam(1, true, at, rng.Range(0, 2) == 0);
    }
  };
  // Refilling comes before the tick, so new projectiles are already in the scene for that frame's
  // update.
  auto frame = [&] {
    if (withSkills) keepOut();
    scene.Tick();
  };
  for (int i = 0; i < 600; ++i) frame();  // warm the pools, tweens and routine frames
  // Read after the warm-up, so the allocations of building and of those 600 frames stay out of the
  // average.
  std::uint64_t allocs = bench::AllocationCount();
  std::uint64_t frames = 0;
  for (auto _ : state) {
    frame();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::AllocationCount() - allocs) / static_cast<double>(frames);
}

BENCHMARK(SkillsFrame)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
