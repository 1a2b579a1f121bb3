// Engine frame cost with no game on top: 200 objects with an every-frame hook, 50 routines that
// wait a frame or a few scaled seconds in turn, and 50 looping tweens. Reports allocations per
// frame once warm (the target is 0).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/scene/Scene.h"
#include "support/AllocCounter.h"

namespace {

class Spinner : public eng::Component {
 public:
  void OnUpdate() override {
    auto& t = GetTransform();
    t.SetLocalRotation(t.LocalRotation() + 90.f * GetScene().Time().DeltaTime());
  }
};

eng::Routine Pulse(int* counter, float wait) {
  for (;;) {
    ++*counter;
    co_await eng::NextFrame{};
    co_await eng::WaitSeconds{wait};
  }
}

void BM_EngineFrame(benchmark::State& state) {
  eng::Scene scene;
  std::vector<Spinner*> spinners;
  for (int i = 0; i < 200; ++i) {
    eng::GameObject* o = scene.CreateObject("obj");
    if (i % 4 == 0 && i > 0) o->SetParent(scene.Find("obj"));
    spinners.push_back(o->AddComponent<Spinner>());
  }
  int counter = 0;
  for (int i = 0; i < 50; ++i) spinners[i]->StartRoutine(Pulse(&counter, 0.05f * (i % 7)));
  std::vector<float> values(50);
  for (int i = 0; i < 50; ++i)
    scene.Tweens()
        .Float(0, 1, 0.5f + 0.01f * i, [&values, i](float v) { values[i] = v; })
        .SetLoops(-1, eng::LoopType::Yoyo)
        .SetEase(eng::Ease::InOutQuad);
  for (int i = 0; i < 120; ++i) scene.Tick();  // warm up
  std::uint64_t before = bench::AllocationCount();
  std::uint64_t frames = 0;
  for (auto _ : state) {
    scene.Tick();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
  benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
