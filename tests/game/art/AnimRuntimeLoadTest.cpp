/*
 * Loads shipped skeleton JSON files through the engine and checks the result against the same
 * files parsed directly with nlohmann::json. One test compares counts, animation names, durations
 * and event totals. The other poses the fighter rig at sampled times, once with the engine and
 * once with test::PoseEval, and compares the bones' world transforms.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"
#include "game/art/PoseEval.h"

namespace torvik {
namespace {

const std::string kDir = std::string(TORVIK_DATA_DIR) + "/anim/";

TEST(AnimRuntimeLoadTest, EveryFileLoadsWithAllItsAnimationsAndEvents) {
  for (const char* file : {"fighter.json", "kid.json", "boss_aura.json", "ice_fx.json"}) {
    std::string error;
    auto data = eng::SkeletonData::LoadFile(kDir + file, error);
    ASSERT_NE(data, nullptr) << error;
    std::ifstream in(kDir + file);
    const nlohmann::json doc = nlohmann::json::parse(in);
    EXPECT_EQ(data->Animations().size(), doc["animations"].size()) << file;
    EXPECT_EQ(data->Slots().size(), doc["slots"].size()) << file;
    for (const auto& [name, anim] : doc["animations"].items()) {
      const eng::Animation* a = data->FindAnimation(name);
      ASSERT_NE(a, nullptr) << file << ": " << name;
      EXPECT_NEAR(a->Duration, anim["duration"].get<double>(), 1e-4) << name;
      // A clip without an "events" key must load with zero events. The contains call has to come
      // first, because operator[] on a const json object must not be given a missing key.
      EXPECT_EQ(a->Events.size(), anim.contains("events") ? anim["events"].size() : 0u) << name;
    }
  }
}

TEST(AnimRuntimeLoadTest, RuntimePosesMatchTheContentChecks) {
  // The feet, height and pose-sheet checks use their own small evaluator; it must agree with the
  // runtime or those checks prove nothing.
  std::string error;
  auto data = eng::SkeletonData::LoadFile(kDir + "fighter.json", error);
  ASSERT_NE(data, nullptr) << error;
  std::ifstream in(kDir + "fighter.json");
  const nlohmann::json doc = nlohmann::json::parse(in);
  test::PoseEval eval(doc);
  eng::Skeleton skeleton(data);
  for (const char* name :
       {"idle", "basic_attack_07", "hit_knock", "stand_up", "walk_to_sit_01", "teleport"}) {
    const eng::Animation* anim = data->FindAnimation(name);
    ASSERT_NE(anim, nullptr);
    // Steps through the clip in sevenths, so a 0.7 s clip is sampled near 0, 0.1, 0.2 and so on.
    // The duration must be above zero for t to advance.
    for (double t = 0; t <= anim->Duration; t += anim->Duration / 7) {
      // One skeleton serves all clips and times, so it goes back to the setup pose first;
      // otherwise values from the previous sample could linger. World transforms are read only
      // after UpdateWorldTransform has run on the new pose.
      skeleton.SetToSetupPose();
      anim->Sample(static_cast<float>(t), data->SetupPose(), skeleton.Pose());
      skeleton.UpdateWorldTransform();
      auto ours = eval.Bones(name, t);
      for (size_t b = 0; b < data->Bones().size(); ++b) {
        const auto& w = skeleton.BoneWorld(static_cast<uint32_t>(b));
        const auto& o = ours[std::string(data->Bones()[b].NameText)];
        EXPECT_NEAR(w.tx, o.Tx, 2e-3)
            << name << " t=" << t << " bone " << data->Bones()[b].NameText;
        EXPECT_NEAR(w.ty, o.Ty, 2e-3)
            << name << " t=" << t << " bone " << data->Bones()[b].NameText;
        EXPECT_NEAR(w.a, o.A, 2e-3) << name << " t=" << t << " bone " << data->Bones()[b].NameText;
        EXPECT_NEAR(w.b, o.B, 2e-3) << name << " t=" << t << " bone " << data->Bones()[b].NameText;
      }
    }
  }
}

}  // namespace
}  // namespace torvik
