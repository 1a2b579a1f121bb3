// Cost of animating a crowd of fighters: 30 skeletons of 15 bones and 10 slots, each playing a
// looping clip of 10 timelines with events, ghost trails on. Reports ns per update of the whole
// crowd and heap allocations per update (the target is 0).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/GhostTrail.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"
#include "support/AllocCounter.h"

namespace {

// Measures a crowd of identical fighters, from skeleton text built in code to a timed update loop.
// The text is parsed once into data that all the fighters share, while each fighter keeps its own
// skeleton, animation state and ghost trail. A frame advances each state and then its trail. The
// fighters are offset in time and warmed up before the allocation count is read, so the counters
// describe steady running and not the set-up.
std::string FighterJson() {
  const char* bones[] = {"root",      "hips",         "torso",      "head",          "hair",
                         "arm_back",  "forearm_back", "arm_front",  "forearm_front", "leg_back",
                         "shin_back", "leg_front",    "shin_front", "tail",          "weapon"};
  // Matched to bones by index, so the two lists must stay in step. A parent stands before its
  // children, and the empty string marks the root, which gets neither a parent nor an offset.
  const char* parents[] = {"",         "root",     "hips",      "torso",     "head",
                           "torso",    "arm_back", "torso",     "arm_front", "hips",
                           "leg_back", "hips",     "leg_front", "hips",      "forearm_front"};
  std::string j = R"({"name": "bench", "bones": [)";
  for (int i = 0; i < 15; ++i) {
    if (i) j += ",";
    j += R"({"name": ")" + std::string(bones[i]) + "\"";
    if (*parents[i]) j += R"(, "parent": ")" + std::string(parents[i]) + R"(", "y": 0.2)";
    j += "}";
  }
  j += R"(], "slots": [)";
  for (int i = 0; i < 10; ++i) {
    if (i) j += ",";
    // Slot i hangs on bone i + 2, so s0 is on the torso and s9 on leg_front; the root and hips
    // carry no picture.
    j += R"({"name": "s)" + std::to_string(i) + R"(", "bone": ")" + bones[i + 2] +
         R"(", "attachment": "pic_)" + std::to_string(i) +
         R"(", "placement": {"y": -0.1, "width": 0.3, "height": 0.5}})";
  }
  j += R"(], "animations": {"idle": {"duration": 1, "bones": {)";
  // Nine rotate timelines, on hips through leg_back, and the colour timeline of s9 make the ten.
  // Values start and end at 0, so the loop closes without a jump.
  for (int i = 0; i < 9; ++i) {
    if (i) j += ",";
    j += "\"" + std::string(bones[i + 1]) +
         R"(": {"rotate": [{"time": 0, "value": 0, "curve": "smooth"}, {"time": 0.25, "value": 8},
                          {"time": 0.5, "value": -5}, {"time": 1, "value": 0}]})";
  }
  j +=
      R"(}, "slots": {"s9": {"color": [{"time": 0, "color": "FFFFFFFF"}, {"time": 1, "color": "FF8080FF"}]}},
           "events": [{"time": 0, "name": "Step"}, {"time": 0.5, "name": "Hit"}]}}})";
  return j;
}

// Body is declared before State because State is constructed from it and members are initialised
// in declaration order. Swapping the two would hand State a skeleton that does not exist yet.
struct Fighter {
  explicit Fighter(std::shared_ptr<const eng::SkeletonData> data)
      : Body(std::move(data)), State(Body) {
    eng::GhostTrailSettings settings;
    settings.MaxGhosts = 20;
    settings.FadeSpeed = 5;
    Trail.Configure(settings, Body.Data().Slots().size());
    Trail.SetEnabled(true);
  }
  eng::Skeleton Body;
  eng::AnimationState State;
  eng::GhostTrail Trail;
};

void BM_Update30FightersWithGhostTrails(benchmark::State& state) {
  std::string error;
  auto data = eng::SkeletonData::Parse(FighterJson(), "bench.json", error);
  if (!data) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::vector<std::unique_ptr<Fighter>> fighters;
  // Captured by reference in every subscription, so it has to outlive the updates. It also counts
  // the hits of the offset and warm-up updates, so the reported figure is more than the timed
  // frames alone produce.
  int hits = 0;
  for (int i = 0; i < 30; ++i) {
    fighters.push_back(std::make_unique<Fighter>(data));
    fighters.back()->State.SubscribeEvents([&hits](const eng::AnimationEvent& e) {
      if (e.Name == "Hit") ++hits;
    });
    fighters.back()->State.SetAnimation("idle", true);
    // Spread the fighters over the loop so events and mixes do not all land on one frame.
    fighters.back()->State.Update(0.033f * static_cast<float>(i));
  }
  const float dt = 1.f / 60.f;
  // 120 updates of 1/60 s are two full loops, so both events and the colour change have run for
  // each fighter before counting starts.
  for (int warm = 0; warm < 120; ++warm)
    for (auto& f : fighters) {
      f->State.Update(dt);
      f->Trail.Update(dt, f->Body);
    }

  const std::uint64_t allocationsBefore = bench::AllocationCount();
  std::int64_t frames = 0;
  for (auto _ : state) {
    for (auto& f : fighters) {
      f->State.Update(dt);
      // Shifts the trail by 0.01 units a frame, so after 100 frames it is drawn one unit to the
      // right and new ghosts do not all land on the same spot.
      f->Trail.Update(dt, f->Body,
                      eng::Affine2::FromTRS({0.01f * static_cast<float>(frames), 0}, 0, {1, 1}));
    }
    ++frames;
    benchmark::DoNotOptimize(fighters.front()->Body.DrawList().data());
  }
  const auto allocations = bench::AllocationCount() - allocationsBefore;
  state.counters["allocs_per_update"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
  // An inverted rate: elapsed time divided by frames * 30. The library works in seconds and prints
  // small values with a prefix, so 250n means 250 ns for each fighter.
  state.counters["ns_per_fighter"] = benchmark::Counter(
      static_cast<double>(frames) * 30, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_Update30FightersWithGhostTrails)->Unit(benchmark::kMicrosecond);

}  // namespace
