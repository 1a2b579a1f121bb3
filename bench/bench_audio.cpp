// Audio start-up and playback cost: synthesising every clip of the game (on the default worker
// threads and on one thread, with the slowest recipe named), and starting/stopping an effect
// with its allocations (the target is 0 once the channels are warm).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "game/sound/GameClips.h"
#include "support/AllocCounter.h"

namespace {

void BM_SynthesiseAllClips(benchmark::State& state) {
  const unsigned threads = static_cast<unsigned>(state.range(0));
  std::size_t bytes = 0;
  for (auto _ : state) {
    eng::ClipLibrary library;
    torvik::GameClips::AddTo(library, threads);
    bytes = 0;
    for (const auto& clip : library.Clips()) bytes += clip.Pcm.size() * 2;
    benchmark::DoNotOptimize(library);
  }
  state.counters["pcm_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_SynthesiseAllClips)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlayAndStopEffect(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  eng::ClipLibrary library;
  torvik::GameClips::AddTo(library);
  eng::AudioSystem audio(library);
  const eng::ClipId hit = library.Find("hit_1");
  const eng::ClipId hum = library.Find("charge_hum");
  for (int i = 0; i < 4; ++i) audio.StopEffect(audio.PlayEffect(hit));
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    const eng::EffectHandle a = audio.PlayEffect(hit, 0.8f);
    const eng::EffectHandle b = audio.PlayEffect(hum, 0.5f, true);
    benchmark::DoNotOptimize(audio.IsEffectPlaying(b));
    audio.StopEffect(b);
    audio.StopEffect(a);
  }
  state.counters["allocs_per_iter"] = static_cast<double>(bench::AllocationCount() - before) /
                                      static_cast<double>(state.iterations());
  state.counters["open"] = audio.IsOpen() ? 1 : 0;
}
BENCHMARK(BM_PlayAndStopEffect);

}  // namespace
