// The eyes' constraint: after the pose, the bound bone leans towards the target by at most its
// reach, whichever way the body faces, and a skeleton without the bone is left alone.
#include <gtest/gtest.h>

#include <cmath>

#include "AnimFixture.h"
#include "engine/anim/EyeConstraint.h"
#include "engine/anim/Skeleton.h"

namespace {

struct Case {
  float TargetX;
  float FacingScale;   // the object's x scale: -1 faces left
  float ExpectedSign;  // of the bone's shift along its own x
};

TEST(EyeConstraint, LeansTheBoneTowardsTheTargetWhicheverWayTheBodyFaces) {
  const Case cases[] = {{5, 1, 1}, {-5, 1, -1}, {5, -1, -1}, {-5, -1, 1}};
  for (const Case& c : cases) {
    eng::Skeleton skeleton(animtest::LoadFixture());
    skeleton.SetToSetupPose();
    skeleton.UpdateWorldTransform();
    const std::int32_t body = skeleton.Data().FindBone("body");
    const float x0 = skeleton.Pose().Bones[static_cast<std::size_t>(body)].X;
    const float y0 = skeleton.Pose().Bones[static_cast<std::size_t>(body)].Y;
    eng::EyeConstraint eyes;
    ASSERT_TRUE(eyes.Bind(skeleton, "body", 0.05f));
    eyes.SetTarget({c.TargetX, 1, 0});
    eyes.Apply(skeleton, eng::Affine2::FromTRS({0, 0}, 0, {c.FacingScale, 1}));
    const eng::BonePose& p = skeleton.Pose().Bones[static_cast<std::size_t>(body)];
    EXPECT_NEAR((p.X - x0) * c.ExpectedSign, 0.05f, 1e-3) << c.TargetX << " " << c.FacingScale;
    EXPECT_LE(std::hypot(p.X - x0, p.Y - y0), 0.05f + 1e-4);
  }
}

TEST(EyeConstraint, ASkeletonWithoutTheBoneIsLeftAlone) {
  eng::Skeleton skeleton(animtest::LoadFixture());
  eng::EyeConstraint eyes;
  EXPECT_FALSE(eyes.Bind(skeleton, "pupils", 0.05f));
  EXPECT_FALSE(eyes.IsBound());
  const float before = skeleton.Pose().Bones[1].X;
  eyes.Apply(skeleton, eng::Affine2::Identity());
  EXPECT_EQ(skeleton.Pose().Bones[1].X, before);
}

}  // namespace
