// Start-up cost of the procedural fighter art: baking every skin's pictures at the in-game scale.
#include <benchmark/benchmark.h>

#include "game/art/FighterArt.h"
#include "game/art/SkinTable.h"

namespace {

// Times FighterArt::Bake over lists of picture names, all at this one scale: thirty skins
// together, a single skin, and the monkey, weapon and effect pictures. The names are gathered
// before the timed loop, so one iteration is one pass of baking over the whole list. Changing the
// scale changes what all three measure, so results compare only at the same value.
constexpr double kPixelsPerUnit = 120.0;  // about the drawn size at 720p

void BM_BakeAllSkins(benchmark::State& state) {
  torvik::FighterArt art(torvik::SkinTable::Default());
  std::vector<std::string> names;
  // Skin numbers start at 1, so the bound is inclusive.
  for (int n = 1; n <= 30; ++n) {
    auto part = art.SkinPartNames(n);
    names.insert(names.end(), part.begin(), part.end());
  }
  // One image serves all the bakes, so each result replaces the last and none is kept.
  torvik::BakedImage img;
  std::string error;
  for (auto _ : state) {
    for (const std::string& name : names) {
      art.Bake(name, kPixelsPerUnit, img, error);
      benchmark::DoNotOptimize(img.Rgba.data());
    }
  }
  // Divide the time of an iteration by this to get the average for one picture.
  state.counters["pictures"] = double(names.size());
}
BENCHMARK(BM_BakeAllSkins)->Unit(benchmark::kMillisecond);

void BM_BakeOneSkin(benchmark::State& state) {
  torvik::FighterArt art(torvik::SkinTable::Default());
  const auto names = art.SkinPartNames(static_cast<int>(state.range(0)));
  torvik::BakedImage img;
  std::string error;
  for (auto _ : state) {
    for (const std::string& name : names) {
      art.Bake(name, kPixelsPerUnit, img, error);
      benchmark::DoNotOptimize(img.Rgba.data());
    }
  }
}
// The argument is the skin number, so each gets a line of its own in the results.
BENCHMARK(BM_BakeOneSkin)->Arg(1)->Arg(11)->Arg(30)->Unit(benchmark::kMillisecond);

void BM_BakeEverythingElse(benchmark::State& state) {
  torvik::FighterArt art(torvik::SkinTable::Default());
  std::vector<std::string> names = torvik::FighterArt::MonkeyPartNames();
  for (auto list : {torvik::FighterArt::WeaponNames(), torvik::FighterArt::EffectNames()}) {
    names.insert(names.end(), list.begin(), list.end());
  }
  torvik::BakedImage img;
  std::string error;
  for (auto _ : state) {
    for (const std::string& name : names) {
      art.Bake(name, kPixelsPerUnit, img, error);
      benchmark::DoNotOptimize(img.Rgba.data());
    }
  }
}
BENCHMARK(BM_BakeEverythingElse)->Unit(benchmark::kMillisecond);

}  // namespace
