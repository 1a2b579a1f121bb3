// The scenery's per-frame cost: the group manager recycling the three copies while the camera
// sweeps back and forth, and a whole background frame (scrolling pictures, recycling, every
// sprite submitting its pieces to the draw list). Both should allocate nothing once warm.
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/background/BackgroundBuilder.h"
#include "game/background/BackgroundGroupLoopManager.h"
#include "game/levels/LevelCatalog.h"
#include "support/AllocCounter.h"

namespace {

// Loads one real background into a scene and swings the camera across it, so the benchmarks can
// time recycling alone, a whole frame, or loading. Camera and Builder point at objects that belong
// to Scene and are valid only as long as it lives. The texture provider answers every name with
// the same id, so no picture is needed, and it is set before the first background loads.
// MoveCamera has to run before each measured step, or the groups would have no reason to move.
struct Stage {
  eng::Scene Scene;
  eng::GameObject* Camera = nullptr;
  torvik::BackgroundBuilder* Builder = nullptr;
  float T = 0;

  explicit Stage(int index) {
    const std::string path = std::string(TORVIK_DATA_DIR) + "/backgrounds/backgrounds.json";
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<torvik::BackgroundInfor> list;
    std::vector<std::string> errors;
    torvik::LevelCatalog::ParseBackgrounds(text.str(), path, list, errors);
    Camera = Scene.CreateObject("MainCamera");
    Camera->GetTransform().SetPosition({0, 1.1f, -10});
    Builder = torvik::BackgroundBuilder::AddTo(Scene, &Camera->GetTransform(), std::move(list));
    eng::RenderSystem::Of(Scene).Attachments().SetProvider(
        [](std::string_view) { return eng::TextureId{7}; });
    std::string error;
    Builder->LoadBackground(index, false, error);
  }
  // A sweep of 200 units each way at 9 units a second, so the groups keep jumping.
  void MoveCamera() {
    T += 1.f / 60.f;
    // The speed peaks at 200 * 0.045 = 9 units a second in the middle, 0.15 a frame, and drops to
    // 0 at the ends. A full swing takes about 140 s of T.
    const float x = 200.f * std::sin(T * 0.045f);
    Camera->GetTransform().SetPosition({x, 1.1f, -10});
  }
};

void BM_GroupRecycling(benchmark::State& state) {
  Stage stage(0);
  auto* manager = stage.Builder->BackgroundGroupLoopManager;
  // 600 frames bring T to 10 s and the camera from 0 to about x = 87.
  for (int i = 0; i < 600; ++i) {
    stage.MoveCamera();
    manager->Recycle();
  }
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    stage.MoveCamera();
    manager->Recycle();
    benchmark::DoNotOptimize(manager->Groups[0]);
  }
  state.counters["allocs_per_frame"] = static_cast<double>(bench::AllocationCount() - before) /
                                       static_cast<double>(state.iterations());
}
BENCHMARK(BM_GroupRecycling);

void BM_BackgroundFrame(benchmark::State& state) {
  Stage stage(static_cast<int>(state.range(0)));
  eng::DrawList list;
  // The camera moves before the tick so the scenery reacts in the same frame. Clearing the list
  // each time keeps the pieces of one frame from piling onto the next.
  auto frame = [&] {
    stage.MoveCamera();
    stage.Scene.Tick(1.f / 60.f);
    list.Clear();
    eng::RenderSystem::Of(stage.Scene).Collect(list);
  };
  for (int i = 0; i < 600; ++i) frame();
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) frame();
  state.counters["allocs_per_frame"] = static_cast<double>(bench::AllocationCount() - before) /
                                       static_cast<double>(state.iterations());
  // The list still holds the last frame, so this is the count of one frame and not a total.
  state.counters["quads"] = static_cast<double>(list.Commands().size());
}
BENCHMARK(BM_BackgroundFrame)->Arg(0)->Arg(5);

void BM_LoadBackground(benchmark::State& state) {
  Stage stage(0);
  std::string error;
  int index = 0;
  for (auto _ : state) {
    // Runs 1, 2, 3, 4, 5, 0 and round again, so a load never repeats the background that is
    // already up. Only index 3 passes true as the second argument.
    index = (index + 1) % 6;
    stage.Builder->LoadBackground(index, index == 3, error);
  }
}
BENCHMARK(BM_LoadBackground);

}  // namespace
