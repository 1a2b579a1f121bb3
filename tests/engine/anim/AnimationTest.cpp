#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "AnimFixture.h"
#include "engine/anim/Animation.h"

namespace {

// Keys close together, two at the same time (a jump), stepped and smooth curves, and a picture
// keyed several times: where a search that starts from the last one could go wrong.
constexpr const char* kManyKeys = R"({
  "name": "many_keys",
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 1}],
  "slots": [{"name": "hand", "bone": "arm", "attachment": "open"}],
  "animations": {
    "swing": {
      "duration": 1.0,
      "bones": {
        "root": {"rotate": [{"time": 0.1, "value": 0}, {"time": 0.2, "value": 30, "curve": "smooth"},
                            {"time": 0.5, "value": 30}, {"time": 0.5, "value": -40},
                            {"time": 0.9, "value": 5, "curve": "stepped"}, {"time": 0.95, "value": 9}]},
        "arm": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.25, "x": 1, "y": 2},
                              {"time": 0.75, "x": -1, "y": 0}],
                "scale": [{"time": 0.3, "x": 1, "y": 1}, {"time": 0.6, "x": 2, "y": 0.5}]}
      },
      "slots": {"hand": {
        "color": [{"time": 0, "color": "FFFFFFFF"}, {"time": 0.4, "color": "FF000080"}],
        "attachment": [{"time": 0.2, "name": "fist"}, {"time": 0.5, "name": null},
                       {"time": 0.5, "name": "palm"}, {"time": 0.8, "name": "fist"}]
      }}
    }
  }
})";

bool SamePose(const eng::SkeletonPose& a, const eng::SkeletonPose& b) {
  return std::memcmp(a.Bones.data(), b.Bones.data(), a.Bones.size() * sizeof a.Bones[0]) == 0 &&
         std::memcmp(a.SlotColors.data(), b.SlotColors.data(),
                     a.SlotColors.size() * sizeof a.SlotColors[0]) == 0 &&
         a.SlotAttachments == b.SlotAttachments;
}

// Sampling with key cursors gives, bit for bit, what bisecting every timeline gives: ticking
// forward, jumping back (a loop wrapping, a restart), standing still, landing on key times,
// running past the end, and starting from cursors left by anything at all.
TEST(Animation, SamplingWithKeyCursorsMatchesBisectingAtEveryTime) {
  auto data = animtest::LoadFixture(kManyKeys);
  ASSERT_TRUE(data);
  const eng::Animation* anim = data->FindAnimation("swing");
  ASSERT_NE(anim, nullptr);
  std::vector<float> times;
  for (int tick = 0; tick <= 70; ++tick) times.push_back(tick / 60.f);  // forward, past the end
  for (float t : {0.5f, 0.5f, 0.2f, 0.95f, 0.1f, 0.f, 1.f, 0.5f, -1.f, 2.f}) times.push_back(t);
  for (int tick = 0; tick <= 30; ++tick) times.push_back(0.45f + tick / 600.f);  // across the jump
  const std::uint32_t starts[] = {0u, 1u, 3u, 0xFFFFFFFFu};
  for (std::uint32_t start : starts) {
    SCOPED_TRACE(start);
    std::vector<std::uint32_t> cursors(anim->CursorCount(), start);
    for (float t : times) {
      SCOPED_TRACE(t);
      eng::SkeletonPose bisected = data->SetupPose(), cursored = data->SetupPose();
      anim->Sample(t, data->SetupPose(), bisected);
      anim->Sample(t, data->SetupPose(), cursored, cursors);
      ASSERT_TRUE(SamePose(bisected, cursored));
    }
  }
}

TEST(Animation, KeyedPictureFollowsTheLastKeyAtOrBeforeTheTime) {
  auto data = animtest::LoadFixture(kManyKeys);
  ASSERT_TRUE(data);
  const eng::Animation* anim = data->FindAnimation("swing");
  ASSERT_NE(anim, nullptr);
  std::vector<std::uint32_t> cursors(anim->CursorCount(), 0);
  const struct {
    float Time;
    const char* Shown;  // nullptr: not keyed yet; "" hidden
  } cases[] = {{0.1f, nullptr}, {0.2f, "fist"}, {0.49f, "fist"}, {0.5f, "palm"},
               {0.7f, "palm"},  {0.8f, "fist"}, {1.f, "fist"},   {0.3f, "fist"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Time);
    eng::SkeletonPose pose = data->SetupPose();
    anim->Sample(c.Time, data->SetupPose(), pose, cursors);
    const eng::NameId shown = pose.SlotAttachments[0];
    if (!c.Shown)
      EXPECT_EQ(shown, eng::kUnkeyedAttachment);
    else
      EXPECT_EQ(eng::NameTable::Name(shown), c.Shown);
  }
}

}  // namespace
