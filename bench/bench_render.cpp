// Cost of drawing a busy fight frame at 1280x720 in memory (the headless path): 30 fighters of
// 10 textured parts, each with 5 fading ghost copies, and 50 additive glows. Our own rasteriser
// on one and two threads, and SDL's software renderer for comparison.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/render/Renderable.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "support/AllocCounter.h"

using namespace eng;

namespace {

constexpr int kFighters = 30;
constexpr int kParts = 10;
constexpr int kGhosts = 5;
constexpr int kGlows = 50;

// Sizes of a fighter's pictures in world units (about 1.9 units tall in all).
constexpr Vec2 kPartSize[kParts] = {{0.42f, 0.55f}, {0.34f, 0.36f}, {0.16f, 0.42f}, {0.14f, 0.38f},
                                    {0.16f, 0.42f}, {0.14f, 0.38f}, {0.2f, 0.48f},  {0.18f, 0.46f},
                                    {0.2f, 0.48f},  {0.18f, 0.46f}};
constexpr Vec2 kPartAt[kParts] = {{0, 1.2f},     {0, 1.68f},    {-0.25f, 1.2f}, {-0.3f, 0.85f},
                                  {0.25f, 1.2f}, {0.3f, 0.85f}, {-0.1f, 0.7f},  {-0.12f, 0.25f},
                                  {0.1f, 0.7f},  {0.12f, 0.25f}};

// Stands in for a skeleton: ten posed pictures plus ghosts left behind, drawn like the skeleton
// drawer will (one quad per picture, ghosts faded under the body).
class FakeSkeleton : public Renderable {
 public:
  TextureId Parts[kParts] = {};
  float Phase = 0;
  float Time = 0;

  void Submit(DrawList& list) override {
    const Transform& tr = GetTransform();
    Vec3 at = tr.Position();
    for (int g = kGhosts; g >= 0; --g) {
      DrawParams p;
      p.Depth = at.z;
      p.SortBias = 0.0001f * static_cast<float>(g);  // ghosts just behind the body
      float alpha = g == 0 ? 1.f : 0.5f - 0.08f * static_cast<float>(g);
      Affine2 root = Affine2::FromTRS({at.x - 0.12f * static_cast<float>(g), at.y}, 0, {1, 1});
      for (int i = 0; i < kParts; ++i) {
        float swing = std::sin(Time * 6 + Phase + static_cast<float>(i)) * 12.f;
        Affine2 part = Affine2::FromTRS(kPartAt[i], swing, kPartSize[i]);
        list.AddQuad(p, Parts[i], root * part, {1, 1, 1, alpha});
      }
    }
  }
};

struct FightFrame {
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
  Scene scene;
  PerspectiveCamera camera;
  std::vector<FakeSkeleton*> skeletons;

  FightFrame(int width, int height, HeadlessRaster raster) {
    window = Window::OpenHeadless(width, height, nullptr, raster);
    renderer = std::make_unique<Renderer>(*window);
    camera.SetViewport(width, height);
    float ppu = camera.PixelsPerUnitAt(0);
    TextureId parts[kParts];
    for (int i = 0; i < kParts; ++i) {
      // Baked near the size they are drawn at: an opaque rounded body with a soft edge.
      int w = static_cast<int>(kPartSize[i].x * ppu) + 2,
          h = static_cast<int>(kPartSize[i].y * ppu) + 2;
      std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h * 4));
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          float dx = (x + 0.5f) / w * 2 - 1, dy = (y + 0.5f) / h * 2 - 1;
          float d = dx * dx * dx * dx + dy * dy * dy * dy;
          std::uint8_t* p = &px[static_cast<std::size_t>((y * w + x) * 4)];
          p[0] = static_cast<std::uint8_t>(120 + 10 * i);
          p[1] = 90;
          p[2] = static_cast<std::uint8_t>(200 - 12 * i);
          p[3] = d < 0.8f ? 255 : (d < 1 ? static_cast<std::uint8_t>((1 - d) * 1275) : 0);
        }
      char name[16];
      std::snprintf(name, sizeof name, "part%d", i);
      parts[i] = renderer->Textures().Create(name, w, h, px.data());
    }
    for (int f = 0; f < kFighters; ++f) {
      GameObject* o = scene.CreateObject("fighter");
      float y = -1 + 2 * static_cast<float>((f * 7) % kFighters) / kFighters;
      o->GetTransform().SetPosition(
          {-4.5f + 9.f * static_cast<float>(f) / kFighters, y - 1, y / 100});
      auto* s = o->AddComponent<FakeSkeleton>();
      for (int i = 0; i < kParts; ++i) s->Parts[i] = parts[i];
      s->Phase = static_cast<float>(f);
      skeletons.push_back(s);
    }
    for (int g = 0; g < kGlows; ++g) {
      GameObject* o = scene.CreateObject("glow");
      o->GetTransform().SetPosition({-4.5f + 9.f * static_cast<float>(g) / kGlows,
                                     -1.5f + static_cast<float>(g % 5) * 0.6f, -0.02f});
      auto* s = o->AddComponent<SpriteRenderer>();
      s->Texture = renderer->Textures().SoftGlow();
      s->Size = {0.6f, 0.6f};
      s->Tint = {1.f, 0.7f, 0.3f, 0.8f};
      s->IsAdditive = true;
    }
  }

  void Frame(float t) {
    for (FakeSkeleton* s : skeletons) s->Time = t;
    renderer->BeginFrame({0.1f, 0.12f, 0.2f, 1});
    renderer->Render(scene, camera);
    renderer->EndFrame();
  }
};

void RunFrames(benchmark::State& state, bool isRasterEnabled, HeadlessRaster raster,
               int threads = 1) {
  FightFrame fight(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), raster);
  fight.renderer->SetRasterEnabled(isRasterEnabled);
  if (SoftwareRasterizer* r = fight.renderer->Rasterizer()) r->SetThreadCount(threads);
  float t = 0;
  for (int i = 0; i < 5; ++i) fight.Frame(t += 1.f / 60);  // warm the buffers
  std::uint64_t allocBefore = bench::AllocationCount();
  for (auto _ : state) fight.Frame(t += 1.f / 60);
  state.counters["allocs_per_frame"] = static_cast<double>(bench::AllocationCount() - allocBefore) /
                                       static_cast<double>(state.iterations());
  state.counters["items"] = fight.renderer->Stats().Commands;
  state.counters["batches"] = fight.renderer->Stats().Batches;
}

void BM_FightFrame(benchmark::State& state) { RunFrames(state, true, HeadlessRaster::Builtin, 1); }
void BM_FightFrameTwoThreads(benchmark::State& state) {
  RunFrames(state, true, HeadlessRaster::Builtin, 2);
}
void BM_FightFrameSdl(benchmark::State& state) { RunFrames(state, true, HeadlessRaster::Sdl); }
// The same frame without rasterising: sorting, projection, batching, submission.
void BM_FightFrameNoRaster(benchmark::State& state) {
  RunFrames(state, false, HeadlessRaster::Builtin);
}

}  // namespace

// Arguments: output width, height. The smaller size shows how the cost follows the pixel count.
BENCHMARK(BM_FightFrame)
    ->Args({1280, 720})
    ->Args({640, 360})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FightFrameTwoThreads)
    ->Args({1280, 720})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();
BENCHMARK(BM_FightFrameSdl)
    ->Args({1280, 720})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FightFrameNoRaster)
    ->Args({1280, 720})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
