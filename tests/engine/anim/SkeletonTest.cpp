#include <gtest/gtest.h>

#include <cstring>

#include "AnimFixture.h"
#include "engine/anim/Skeleton.h"

namespace {

using eng::Color;
using eng::Skeleton;
using eng::Vec2;

void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

TEST(Skeleton, WorldTransformsChainParentsAndLocalRotationScale) {
  Skeleton skeleton(animtest::LoadFixture());
  // arm: at (0.5, 0) in body, turned 90 degrees, stretched 2x along its own x.
  ExpectNear(skeleton.BoneWorld(2).Apply({0, 0}), {0.5f, 1.f});
  ExpectNear(skeleton.BoneWorld(2).Apply({1, 0}), {0.5f, 3.f});

  skeleton.Pose().Bones[1].Rotation = 90;  // turning the body carries the arm with it
  skeleton.UpdateWorldTransform();
  ExpectNear(skeleton.BoneWorld(2).Apply({0, 0}), {0.f, 1.5f});
  ExpectNear(skeleton.BoneWorld(2).Apply({1, 0}), {-2.f, 1.5f});
}

TEST(Skeleton, DrawListPlacesPicturesInDrawOrderAndSkipsEmptySlots) {
  Skeleton skeleton(animtest::LoadFixture());
  auto list = skeleton.DrawList();
  ASSERT_EQ(list.size(), 2u);  // "tp" has no picture
  EXPECT_EQ(list[0].Slot, 0u);
  EXPECT_EQ(list[0].AttachmentName, "torso_pic");
  EXPECT_EQ(list[1].Slot, 2u);
  EXPECT_EQ(list[1].AttachmentName, "head_pic");
  // The torso picture is 0.4 x 1, centred 0.5 above the body bone at y = 1.
  ExpectNear(list[0].Transform.Apply({0, 0}), {0.f, 1.5f});
  ExpectNear(list[0].Transform.Apply({0.5f, 0.5f}), {0.2f, 2.f});
  ExpectNear(list[0].Transform.Apply({-0.5f, -0.5f}), {-0.2f, 1.f});
}

TEST(Skeleton, AttachmentsCanBeSetByRuntimeNamesAndCleared) {
  Skeleton skeleton(animtest::LoadFixture());
  const auto tp = skeleton.FindSlot("tp");
  EXPECT_TRUE(skeleton.SetAttachment("dau", "Torvik_07_dau"));  // not in the file
  EXPECT_TRUE(skeleton.SetAttachment("tp", "weapon_01"));
  EXPECT_EQ(skeleton.VisibleAttachmentName(tp), "weapon_01");
  auto list = skeleton.DrawList();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[1].AttachmentName, "weapon_01");
  EXPECT_EQ(list[2].AttachmentName, "Torvik_07_dau");
  EXPECT_EQ(list[2].Attachment, eng::NameTable::Find("Torvik_07_dau"));

  EXPECT_TRUE(skeleton.ClearAttachment("dau"));
  ASSERT_EQ(skeleton.DrawList().size(), 2u);
  EXPECT_EQ(skeleton.DrawList()[1].AttachmentName, "weapon_01");

  EXPECT_FALSE(skeleton.SetAttachment("no_such_slot", "x"));
  EXPECT_FALSE(skeleton.ClearAttachment("no_such_slot"));
}

TEST(Skeleton, TintMultipliesSlotColoursAndFullyTransparentSlotsAreNotDrawn) {
  Skeleton skeleton(animtest::LoadFixture());
  skeleton.SetTint({0.5f, 1.f, 1.f, 0.5f});
  auto list = skeleton.DrawList();
  ASSERT_EQ(list.size(), 2u);
  // torso is FF000080: red at half alpha.
  EXPECT_FLOAT_EQ(list[0].Colour.r, 0.5f);
  EXPECT_FLOAT_EQ(list[0].Colour.g, 0.f);
  EXPECT_NEAR(list[0].Colour.a, 0.5f * 128.f / 255.f, 1e-6f);
  EXPECT_FLOAT_EQ(list[1].Colour.r, 0.5f);
  EXPECT_FLOAT_EQ(list[1].Colour.a, 0.5f);

  skeleton.SetTint({1, 1, 1, 0});
  EXPECT_TRUE(skeleton.DrawList().empty());
  skeleton.SetTint(Color::White());
  EXPECT_EQ(skeleton.DrawList().size(), 2u);
}

}  // namespace

namespace {

TEST(Skeleton, BoneProportionsScaleOnTopOfEveryPoseAndCarryToChildren) {
  Skeleton skeleton(animtest::LoadFixture());
  // The root stretched 1.5x: the body's bone stands at 1.5 instead of 1, the arm follows.
  ASSERT_TRUE(skeleton.SetBoneProportion("root", {1.5f, 1.5f}));
  ExpectNear(skeleton.BoneWorld(1).Apply({0, 0}), {0.f, 1.5f});
  ExpectNear(skeleton.BoneWorld(2).Apply({0, 0}), {0.75f, 1.5f});
  // An animated pose keeps the proportion: the factor multiplies, it does not replace.
  skeleton.Pose().Bones[0].ScaleY = 2;
  skeleton.UpdateWorldTransform();
  ExpectNear(skeleton.BoneWorld(1).Apply({0, 0}), {0.f, 3.f});
  // Back to the setup pose the proportion stays; a bone that is not there is refused.
  skeleton.SetToSetupPose();
  skeleton.UpdateWorldTransform();
  ExpectNear(skeleton.BoneWorld(1).Apply({0, 0}), {0.f, 1.5f});
  EXPECT_FALSE(skeleton.SetBoneProportion("tail", {2, 2}));
  EXPECT_EQ(skeleton.BoneProportion(1).x, 1.f);
}

// Bones whose local pose and parent hold still keep their world transform between updates;
// after any mix of changes every bone's world must be what a skeleton posed afresh computes.
TEST(Skeleton, KeptWorldTransformsMatchAFreshSkeletonBitForBit) {
  auto data = animtest::LoadFixture();
  Skeleton kept(data);
  const struct {
    int Bone;
    float Rotation;
  } steps[] = {{2, 30}, {1, 45}, {1, 45}, {0, 10}, {2, -5}, {0, 0}, {1, 0}, {2, 90}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.Bone);
    kept.Pose().Bones[step.Bone].Rotation = step.Rotation;
    kept.UpdateWorldTransform();
    Skeleton fresh(data);
    fresh.Pose().Bones = kept.Pose().Bones;
    fresh.UpdateWorldTransform();
    for (std::uint32_t b = 0; b < data->Bones().size(); ++b)
      EXPECT_EQ(std::memcmp(&kept.BoneWorld(b), &fresh.BoneWorld(b), sizeof(eng::Affine2)), 0)
          << "bone " << b;
  }
}

}  // namespace
