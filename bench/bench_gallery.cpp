// The gallery's costs: the whole headless contact sheet (load, bake, pose, draw, PNG), its draw
// alone once the art is warm, and a warm frame of the window gallery at 1280x720 with ghost
// trails on (time and allocations per frame).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "game/gallery/ContactSheet.h"
#include "game/gallery/Gallery.h"
#include "support/AllocCounter.h"

namespace {

void BM_ContactSheetToPng(benchmark::State& state) {
  const std::string path =
      (std::filesystem::temp_directory_path() / "torvik_bench_sheet.png").string();
  std::string error;
  for (auto _ : state) {
    if (!torvik::RenderContactSheet(path, {}, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_ContactSheetToPng)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ContactSheetDrawWarm(benchmark::State& state) {
  torvik::GalleryAssets assets;
  std::string error;
  if (!assets.Load(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  torvik::ContactSheet sheet(assets);
  auto window = eng::Window::OpenHeadless(sheet.Width(), sheet.Height(), &error);
  eng::Renderer renderer(*window);
  sheet.Draw(renderer);  // bakes every picture once
  for (auto _ : state) {
    sheet.Draw(renderer);
    renderer.EndFrame();
  }
  state.counters["figures"] = static_cast<double>(sheet.Cells().size());
}
BENCHMARK(BM_ContactSheetDrawWarm)->Unit(benchmark::kMillisecond);

void BM_GalleryWindowFrame(benchmark::State& state) {
  torvik::GalleryAssets assets;
  std::string error;
  if (!assets.Load(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  auto window = eng::Window::OpenHeadless(1280, 720, &error);
  eng::Renderer renderer(*window);
  torvik::Gallery gallery(assets);
  while (gallery.CurrentAnimation() != "weapon_combo_skill") gallery.StepAnimation(1);
  gallery.SetGhostTrail(state.range(0) != 0);
  for (int i = 0; i < 120; ++i) {  // warm: art baked, ghost rings full, texts cached
    gallery.Tick(1.0f / 60.0f);
    gallery.Draw(renderer);
    renderer.EndFrame();
  }
  const std::uint64_t before = bench::AllocationCount();
  std::uint64_t frames = 0;
  for (auto _ : state) {
    gallery.Tick(1.0f / 60.0f);
    gallery.Draw(renderer);
    renderer.EndFrame();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
  state.counters["fighters"] = static_cast<double>(gallery.VisibleFighters().size());
}
BENCHMARK(BM_GalleryWindowFrame)->ArgName("ghosts")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
