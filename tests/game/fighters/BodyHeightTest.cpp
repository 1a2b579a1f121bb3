// Bodies of their own height: a tall skin stands taller on the shared rig, a kid shorter, and
// the head keeps its size either way; dressing another skin (or the ape) brings its own height.
#include <gtest/gtest.h>

#include <cmath>

#include "../GameHarness.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonAnimation.h"
#include "game/art/SkinTable.h"
#include "game/core/CharacterAttackment.h"
#include "game/core/GameHelper.h"
#include "game/fighters/AnimController.h"
#include "game/fighters/PlayerController.h"

namespace torvik::testing {
namespace {

// The first skin of the shipped table with this build.
int SkinOf(BodyBuild build) {
  for (const SkinLook& s : SkinTable::Default().Skins())
    if (s.Build == build) return s.Number;
  return 0;
}

TEST(BodyHeight, EachSkinStandsAtItsOwnHeightWithItsHeadKeptItsSize) {
  GameHarness h(GameBootOptions{});
  h.Tick();
  eng::Skeleton& skeleton = h.Player().AnimController->Anim->GetSkeleton();
  const std::int32_t root = skeleton.Data().FindBone("root");
  const std::int32_t head = skeleton.Data().FindBone("head");
  ASSERT_GE(root, 0);
  ASSERT_GE(head, 0);
  // Height of the top of the head, the body's reach upwards, in skeleton units.
  auto headTop = [&] {
    skeleton.UpdateWorldTransform();
    return skeleton.BoneWorld(static_cast<std::uint32_t>(head)).Apply({0, 0.4f}).y;
  };
  auto headSize = [&] {
    const eng::Affine2& w = skeleton.BoneWorld(static_cast<std::uint32_t>(head));
    return std::hypot(w.Apply({1, 0}).x - w.Apply({0, 0}).x, w.Apply({1, 0}).y - w.Apply({0, 0}).y);
  };
  struct Case {
    BodyBuild Build;
    float Height;
  };
  const int regular = SkinOf(BodyBuild::Regular);
  ASSERT_GT(regular, 0);
  GameHelper::SetCharacterAttackments(skeleton, CharacterAttackment::FromSkin(regular));
  const float plainTop = headTop();
  const float plainHead = headSize();
  for (const Case c : {Case{BodyBuild::Tall, 1.1f}, Case{BodyBuild::Kid, 0.9f}}) {
    const int skin = SkinOf(c.Build);
    ASSERT_GT(skin, 0);
    GameHelper::SetCharacterAttackments(skeleton, CharacterAttackment::FromSkin(skin));
    EXPECT_FLOAT_EQ(skeleton.BoneProportion(static_cast<std::uint32_t>(root)).y, c.Height);
    EXPECT_EQ(headTop() > plainTop, c.Height > 1) << "skin " << skin;
    EXPECT_NEAR(headSize(), plainHead, 1e-4) << "skin " << skin << ": the head keeps its size";
  }
  // The ape is not a numbered skin: it stands as rigged.
  h.Player().SetToMonkey();
  eng::Skeleton& ape = h.Player().AnimController->Anim->GetSkeleton();
  EXPECT_FLOAT_EQ(ape.BoneProportion(static_cast<std::uint32_t>(ape.Data().FindBone("root"))).y, 1);
}

}  // namespace
}  // namespace torvik::testing
