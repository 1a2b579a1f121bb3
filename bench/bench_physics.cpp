// Cost of the physics part of a busy fight: 200 fighter bodies on the ground strip (walking by
// transform, pushed now and then), and the attack boxes of 12 of them cast every frame.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Scene.h"
#include "support/AllocCounter.h"

using namespace eng;

namespace {

constexpr int kBodies = 200;
constexpr int kAttackers = 12;
constexpr int kPlayerLayer = 8;
constexpr int kEnemyLayer = 9;

struct Fight {
  eng::Scene Stage;
  PhysicsWorld& World = PhysicsWorld::AddTo(Stage);
  std::vector<GameObject*> Fighters;
  std::vector<BoxCollider2D*> AttackBoxes;
  std::array<RaycastHit2D, 5> Hits{};
  ContactFilter2D EnemyFilter = ContactFilter2D::ForLayers(LayerMask::Of({kEnemyLayer}));
  ContactFilter2D PlayerFilter = ContactFilter2D::ForLayers(LayerMask::Of({kPlayerLayer}));
  int Frame = 0;
  int Found = 0;

  Fight() {
    for (int i = 0; i < kBodies; ++i) {
      GameObject* f = Stage.CreateObject("fighter");
      // A strip 60 units long and 4 high, crowded enough that boxes meet.
      f->GetTransform().SetPosition({-30.f + 0.3f * i, -2.f + static_cast<float>(i % 5), 0});
      f->SetLayer(i % 2 ? kEnemyLayer : kPlayerLayer);
      auto* rb = f->AddComponent<Rigidbody2D>();
      rb->SetGravityScale(0);
      rb->SetLinearDrag(10);
      rb->SetFreezeRotation(true);
      f->AddComponent<BoxCollider2D>(Vec2{0.8f, 1.8f}, Vec2{0, 0.9f});
      if (i % (kBodies / kAttackers) == 0 && static_cast<int>(AttackBoxes.size()) < kAttackers) {
        GameObject* root = Stage.CreateObject("Root", f);
        GameObject* box = Stage.CreateObject("AttackBox", root);
        box->SetLayer(f->Layer());
        AttackBoxes.push_back(
            box->AddComponent<BoxCollider2D>(Vec2{1.2f, 0.6f}, Vec2{0.8f, 1}, true));
      }
      Fighters.push_back(f);
    }
  }

  void RunFrame() {
    ++Frame;
    for (int i = 0; i < kBodies; ++i) {
      GameObject* f = Fighters[i];
      // Walking moves the transform; every so often a hit pushes the body.
      float step = 0.02f * std::sin(0.05f * static_cast<float>(Frame + i));
      f->GetTransform().Translate({step, 0.5f * step, 0});
      if ((Frame + i) % 90 == 0)
        f->GetComponent<Rigidbody2D>()->SetVelocity({(i % 2 ? -40.f : 40.f), 0});
    }
    Stage.Tick();
    for (int a = 0; a < kAttackers; ++a) {
      BoxCollider2D* box = AttackBoxes[a];
      const ContactFilter2D& filter =
          box->GetGameObject().Layer() == kEnemyLayer ? PlayerFilter : EnemyFilter;
      // Half land a blow where the box stands, half test the reach ahead.
      if (a % 2)
        Found += box->Cast({}, 0, filter, Hits);
      else
        Found += box->Cast({1, 0}, 0.5f, filter, Hits);
    }
  }
};

void BM_PhysicsFrame(benchmark::State& state) {
  Fight fight;
  for (int i = 0; i < 120; ++i) fight.RunFrame();  // warm the containers
  std::uint64_t allocs = bench::AllocationCount();
  for (auto _ : state) {
    fight.RunFrame();
  }
  allocs = bench::AllocationCount() - allocs;
  benchmark::DoNotOptimize(fight.Found);
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocs) / static_cast<double>(state.iterations());
  state.counters["bodies"] = static_cast<double>(fight.World.BodyCount());
  state.counters["hits_per_frame"] =
      static_cast<double>(fight.Found) / static_cast<double>(fight.Frame);
}
BENCHMARK(BM_PhysicsFrame)->Unit(benchmark::kMicrosecond);

// The casts alone, on a settled crowd.
void BM_AttackBoxCasts(benchmark::State& state) {
  Fight fight;
  for (int i = 0; i < 120; ++i) fight.RunFrame();
  std::uint64_t allocs = bench::AllocationCount();
  int found = 0;
  for (auto _ : state) {
    for (int a = 0; a < kAttackers; ++a)
      found +=
          fight.AttackBoxes[a]->Cast({1, 0}, a % 2 ? 0.f : 0.5f, fight.EnemyFilter, fight.Hits);
  }
  allocs = bench::AllocationCount() - allocs;
  benchmark::DoNotOptimize(found);
  state.counters["allocs_per_12_casts"] =
      static_cast<double>(allocs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AttackBoxCasts)->Unit(benchmark::kNanosecond);

}  // namespace
