/*
 * Checks the trail of fading copies a moving skeleton leaves behind: how many are kept, when they
 * appear and fade, and that they no longer follow the skeleton. A trail is configured, enabled and
 * then fed the skeleton through Update, which both spawns and fades ghosts. Ghosts are read back
 * by index, oldest first.
 */
#include <gtest/gtest.h>

#include "AnimFixture.h"
#include "engine/anim/GhostTrail.h"

namespace {

using eng::Affine2;
using eng::GhostTrail;
using eng::GhostTrailSettings;
using eng::Skeleton;

// Spawn interval, start alpha and colour are the same for each test, whose expected numbers rest
// on them.
GhostTrail MakeTrail(std::uint32_t maxGhosts, float fadeSpeed, std::size_t slots) {
  GhostTrailSettings s;
  s.MaxGhosts = maxGhosts;
  s.FadeSpeed = fadeSpeed;
  s.SpawnInterval = 0.04f;
  s.StartAlpha = 0.6f;
  s.Colour = {0.5f, 0.5f, 1.f, 1.f};
  GhostTrail trail;
  trail.Configure(s, slots);
  return trail;
}

TEST(GhostTrail, KeepsAtMostMaxGhostsReusingTheOldest) {
  Skeleton skeleton(animtest::LoadFixture());
  // With a fade speed of 0 no ghost expires, so only the cap can remove one.
  GhostTrail trail = MakeTrail(3, 0.f, skeleton.Data().Slots().size());
  trail.SetEnabled(true);
  // One frame every 0.04 s, the body moving 1 unit a frame: one ghost per frame.
  for (int frame = 0; frame < 10; ++frame)
    trail.Update(0.04f, skeleton, Affine2::FromTRS({static_cast<float>(frame), 0}, 0, {1, 1}));
  ASSERT_EQ(trail.GhostCount(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const auto ghost = trail.GetGhost(i);
    // Two of the fixture's three slots hold a picture; the empty one adds no item.
    ASSERT_EQ(ghost.Items.size(), 2u);
    // Baked into the world where the body was: frames 7, 8, 9, oldest first.
    EXPECT_NEAR(ghost.Items[0].Transform.Apply({0, 0}).x, 7.f + i, 1e-5f);
    // The body sits at y 1 and its torso picture 0.5 above it.
    EXPECT_NEAR(ghost.Items[0].Transform.Apply({0, 0}).y, 1.5f, 1e-5f);
    EXPECT_FLOAT_EQ(ghost.Items[1].Colour.r, 0.5f);  // ghost colour applied
    EXPECT_FLOAT_EQ(ghost.Alpha, 0.6f);
  }
  // An index past the last ghost gives an empty one.
  EXPECT_EQ(trail.GetGhost(3).Items.size(), 0u);
}

TEST(GhostTrail, SpawnsAtTheIntervalAndFadesOutAfterDisabling) {
  Skeleton skeleton(animtest::LoadFixture());
  GhostTrail trail = MakeTrail(20, 5.f, skeleton.Data().Slots().size());
  trail.Update(0.01f, skeleton);
  EXPECT_EQ(trail.GhostCount(), 0u);  // off: nothing left behind
  trail.SetEnabled(true);
  trail.Update(0.01f, skeleton);
  EXPECT_EQ(trail.GhostCount(), 1u);  // the first ghost comes at once
  for (int i = 0; i < 4; ++i) trail.Update(0.01f, skeleton);
  EXPECT_EQ(trail.GhostCount(), 2u);  // then one every 0.04 s
  EXPECT_NEAR(trail.GetGhost(0).Alpha, 0.6f - 5.f * 0.04f, 1e-5f);
  EXPECT_FLOAT_EQ(trail.GetGhost(1).Alpha, 0.6f);

  trail.SetEnabled(false);
  trail.Update(0.1f, skeleton);
  EXPECT_EQ(trail.GhostCount(), 1u);  // the older one is gone (0.4 - 0.5 < 0)
  // The newer ghost, 0.6 - 5 * 0.1, has moved up to index 0.
  EXPECT_NEAR(trail.GetGhost(0).Alpha, 0.1f, 1e-5f);
  trail.Update(0.05f, skeleton);
  EXPECT_EQ(trail.GhostCount(), 0u);
}

TEST(GhostTrail, SnapshotIsAFrozenCopyOfTheDrawList) {
  Skeleton skeleton(animtest::LoadFixture());
  GhostTrail trail = MakeTrail(4, 0.f, skeleton.Data().Slots().size());
  trail.SetEnabled(true);
  trail.Update(0.04f, skeleton);
  skeleton.SetAttachment("dau", "Torvik_07_dau");
  skeleton.SetTint({1, 0, 0, 1});
  EXPECT_EQ(trail.GetGhost(0).Items[1].AttachmentName, "head_pic");
  // Had the ghost followed the new red tint, its green would be 0.
  EXPECT_FLOAT_EQ(trail.GetGhost(0).Items[1].Colour.g, 0.5f);
}

}  // namespace
