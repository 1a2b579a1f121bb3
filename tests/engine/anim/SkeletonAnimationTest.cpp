/*
 * These tests run a SkeletonAnimation component inside a real Scene and check it from the outside,
 * after whole ticks. Each scene is built with a step of 0.125, so an unscaled tick adds 0.125 to
 * the animation clock. The tests cover which ticks move that clock, where ghosts of a moving
 * object are left, and what happens when an event handler changes the scene in the middle of an
 * update.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonAnimationSystem.h"
#include "engine/scene/Scene.h"

namespace {

using namespace eng;

// Members are initialised in the order declared, and each needs the one before it: the scene makes
// the object, the object makes the component. The event handler captures this, so a Body has to
// stay where it was built while its scene ticks.
struct Body {
  Scene TheScene{0.125f};
  GameObject* Object = TheScene.CreateObject("Anim");
  SkeletonAnimation* Anim = Object->AddComponent<SkeletonAnimation>(animtest::LoadFixture());
  std::vector<std::string> Events;

  Body() {
    Anim->GetState().DefaultMix = 0.f;
    Anim->GetState().SubscribeEvents(
        [this](const AnimationEvent& e) { Events.emplace_back(e.Name); });
  }
};

TEST(SkeletonAnimation, AdvancesInTheAnimationPhaseWithScaledTime) {
  Body b;
  b.Anim->GetState().SetAnimation("idle", true);
  b.TheScene.Tick();
  b.TheScene.Tick();
  EXPECT_NEAR(b.Anim->GetState().CurrentTime(), 0.25f, 1e-4f);
  // Exactly one entry: "Start" is not sent again by the second tick, and the later event of "idle"
  // is not due yet at 0.25.
  EXPECT_EQ(b.Events, std::vector<std::string>{"Start"});

  b.TheScene.Time().SetTimeScale(0.f);  // paused: the pose and the events wait
  b.TheScene.Tick();
  EXPECT_NEAR(b.Anim->GetState().CurrentTime(), 0.25f, 1e-4f);

  b.TheScene.Time().SetTimeScale(1.f);
  b.Object->SetActive(false);  // a switched-off body does not animate
  b.TheScene.Tick();
  EXPECT_NEAR(b.Anim->GetState().CurrentTime(), 0.25f, 1e-4f);
  b.Object->SetActive(true);
  b.TheScene.Tick();
  // 0.25 + 0.125: the clock goes on from where it stopped, with no catching up for the paused or
  // the inactive tick.
  EXPECT_NEAR(b.Anim->GetState().CurrentTime(), 0.375f, 1e-4f);
  // Switching the object off and on leaves one registration, neither lost nor doubled.
  EXPECT_EQ(SkeletonAnimationSystem::Install(b.TheScene).Count(), 1u);
}

TEST(SkeletonAnimation, GhostsAreLeftWhereTheObjectWas) {
  Body b;
  GhostTrailSettings settings;
  settings.MaxGhosts = 5;
  settings.FadeSpeed = 0.f;
  b.Anim->ConfigureGhostTrail(settings);
  b.Anim->GetGhostTrail().SetEnabled(true);
  b.Object->GetTransform().SetLocalPosition({5, 0, 0});
  b.TheScene.Tick();
  b.Object->GetTransform().SetLocalPosition({6, 0, 0});
  b.Object->GetTransform().SetLocalScale({-1, 1, 1});  // turned to face left
  b.TheScene.Tick();
  const GhostTrail& trail = b.Anim->GetGhostTrail();
  // One ghost per tick, the oldest at index 0. A fade speed of 0 keeps the first one there to be
  // compared.
  ASSERT_EQ(trail.GhostCount(), 2u);
  // The torso picture's centre sits 1.5 above the object, 0.2 to its side at the right corner.
  EXPECT_NEAR(trail.GetGhost(0).Items[0].Transform.Apply({0, 0}).x, 5.f, 1e-5f);
  EXPECT_NEAR(trail.GetGhost(1).Items[0].Transform.Apply({0, 0}).x, 6.f, 1e-5f);
  // The picture is 0.4 wide, so its right corner lies 0.2 from the centre. Mirrored by the scale
  // of -1 that gives 6 - 0.2 = 5.8, while the centre alone would not show the turn.
  EXPECT_NEAR(trail.GetGhost(1).Items[0].Transform.Apply({0.5f, 0.5f}).x, 5.8f, 1e-5f);
  EXPECT_NEAR(trail.GetGhost(1).Items[0].Transform.Apply({0, 0}).y, 1.5f, 1e-5f);
}

TEST(SkeletonAnimation, AnEventHandlerMaySwitchOffAnotherBody) {
  Scene scene(0.125f);
  GameObject* a = scene.CreateObject("A");
  GameObject* b = scene.CreateObject("B");
  auto* animA = a->AddComponent<SkeletonAnimation>(animtest::LoadFixture());
  auto* animB = b->AddComponent<SkeletonAnimation>(animtest::LoadFixture());
  animA->GetState().SetAnimation("idle", true);
  animB->GetState().SetAnimation("idle", true);
  // A was created first and is updated first, so its first event reaches B before B has advanced
  // in the same tick.
  animA->GetState().SubscribeEvents([b](const AnimationEvent&) { b->SetActive(false); });
  scene.Tick();
  EXPECT_FLOAT_EQ(animB->GetState().CurrentTime(), 0.f);  // switched off before its turn
  // Only A is still counted, since B left the system while it was being updated.
  EXPECT_EQ(SkeletonAnimationSystem::Install(scene).Count(), 1u);
}

}  // namespace
