/*
 * Steps the animation player through hand-picked frame lengths and compares its play head, its
 * callbacks and the resulting pose with values worked out from the fixture's clips. Each test
 * builds its own Rig, sets or queues a clip, advances time with Update, then reads names and times
 * from the player and bones, slots and colours from the skeleton. Setting a clip fires no event by
 * itself; events come from the Update that carries the play head over their keys. Blending is off
 * unless a test raises DefaultMix, so a pose can be checked exactly right after a switch.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "AnimFixture.h"
#include "engine/anim/AnimationState.h"

namespace {

using eng::AnimationEvent;
using eng::AnimationState;
using eng::Skeleton;

// A skeleton with a player whose events and completions are written down as "anim:event".
struct Rig {
  Skeleton SkeletonInstance{animtest::LoadFixture()};
  // Built from the skeleton above, so it must stay declared after it: members are initialised in
  // declaration order.
  AnimationState State{SkeletonInstance};
  std::vector<std::string> Events;
  std::vector<std::string> Completions;

  // Both handlers capture this, so a Rig has to stay where it was built; a copy or a move would
  // leave them writing to the old object.
  Rig() {
    // With no mix, a switch shows the new clip's pose in full on the next Update.
    State.DefaultMix = 0.f;
    State.SubscribeEvents([this](const AnimationEvent& e) {
      Events.push_back(std::string(e.AnimationName) + ":" + std::string(e.Name));
    });
    State.SubscribeComplete([this](std::string_view anim) { Completions.emplace_back(anim); });
  }
  void Run(float dt, int frames) {
    for (int i = 0; i < frames; ++i) State.Update(dt);
  }
  int Count(const std::string& what) const {
    return static_cast<int>(std::count(Events.begin(), Events.end(), what));
  }
  // The index follows the fixture's bone order: 0 root, 1 body, 2 arm. The value is the bone's
  // local rotation in degrees.
  float Rotation(int bone) const { return SkeletonInstance.Pose().Bones[bone].Rotation; }
};

TEST(AnimationState, LoopKeepsPlayingAndOnlyRestartsWhenSetAgain) {
  Rig rig;
  ASSERT_TRUE(rig.State.SetAnimation("idle", true));
  EXPECT_EQ(rig.State.CurrentName(), "idle");
  rig.Run(0.4f, 2);
  EXPECT_NEAR(rig.State.CurrentTime(), 0.8f, 1e-4f);
  // 0.8 + 0.4 = 1.2 s in a 1 s loop, which leaves the head at 0.2 after passing the key at 0
  // again.
  rig.Run(0.4f, 1);
  EXPECT_NEAR(rig.State.CurrentTime(), 0.2f, 1e-4f);  // wrapped, still the same loop
  EXPECT_EQ(rig.Count("idle:Start"), 2);              // at 0 and at the wrap

  ASSERT_TRUE(rig.State.SetAnimation("idle", true));  // asked: starts over
  EXPECT_FLOAT_EQ(rig.State.CurrentTime(), 0.f);
  rig.Run(0.1f, 1);
  EXPECT_EQ(rig.Count("idle:Start"), 3);
  EXPECT_TRUE(rig.Completions.empty());  // a loop never completes
}

// One row of the table: Frames updates of Dt seconds each.
struct EventPass {
  float Dt;
  int Frames;
};

class AnimationEventsPerPass : public ::testing::TestWithParam<EventPass> {};

// Whatever the frame length (even longer than the whole loop), each event fires exactly once
// per time the play head passes it, and carries the animation's name.
TEST_P(AnimationEventsPerPass, FireOncePerPassIncludingTimeZeroAndWrap) {
  const EventPass p = GetParam();
  Rig rig;
  rig.State.SetAnimation("idle", true);
  double total = 0;
  for (int i = 0; i < p.Frames; ++i) {
    rig.State.Update(p.Dt);
    total += p.Dt;
  }
  // The play head runs 10 microseconds ahead, so a key exactly at a frame's end fires in it.
  auto passes = [total](double keyTime) {
    // The loop lasts 1 s, so a key is due at keyTime, keyTime + 1 and so on; this counts those
    // reached by the total. Three frames of 1.75 s make 5.25 s: Start is due at 0 to 5, six times,
    // and Mid at 0.5 to 4.5, five times.
    int n = 0;
    while (n + keyTime < total + 1e-5) ++n;
    return n;
  };
  EXPECT_EQ(rig.Count("idle:Start"), passes(0.0));
  EXPECT_EQ(rig.Count("idle:Mid"), passes(0.5));
  // The total also catches an event under any other name, which the two counts would miss.
  EXPECT_EQ(rig.Events.size(), static_cast<std::size_t>(passes(0.0) + passes(0.5)));
  // Events come in time order: Start, Mid, Start, Mid...
  for (std::size_t i = 0; i < rig.Events.size(); ++i)
    EXPECT_EQ(rig.Events[i], i % 2 == 0 ? "idle:Start" : "idle:Mid") << i;
}

// The rows cover a usual frame rate, frames that land exactly on keys (0.125 and 0.5), frames that
// straddle them (0.3) and a frame longer than the loop (1.75).
INSTANTIATE_TEST_SUITE_P(Table, AnimationEventsPerPass,
                         ::testing::Values(EventPass{1.f / 60.f, 200}, EventPass{0.125f, 20},
                                           EventPass{0.3f, 10}, EventPass{1.75f, 3},
                                           EventPass{0.5f, 4}));

TEST(AnimationState, OnceAnimationFiresItsEventsAndCompletesOnce) {
  Rig rig;
  rig.State.SetAnimation("attack", false);
  rig.Run(0.25f, 1);
  EXPECT_TRUE(rig.Events.empty());
  // The head goes from 0.25 to 0.5, over the Hit key at 0.3 but short of End at 0.6.
  rig.Run(0.25f, 1);
  EXPECT_EQ(rig.Events, std::vector<std::string>{"attack:Hit"});
  rig.Run(0.25f, 4);  // past the end: holds, nothing repeats
  EXPECT_EQ(rig.Events, (std::vector<std::string>{"attack:Hit", "attack:End"}));
  EXPECT_EQ(rig.Completions, std::vector<std::string>{"attack"});
  EXPECT_TRUE(rig.State.IsComplete());
  EXPECT_EQ(rig.State.CurrentName(), "attack");
  EXPECT_FLOAT_EQ(rig.State.CurrentTime(), 0.6f);
}

TEST(AnimationState, ZeroTimeFrameFiresNothingAndStillAnimationFiresOnce) {
  Rig rig;
  rig.State.SetAnimation("idle", true);
  rig.State.Update(0.f);
  EXPECT_TRUE(rig.Events.empty());
  // Replaces idle before any time has passed, so idle:Start never reaches the log. Even when set
  // to loop, a clip of no length must not fire its event again each frame.
  rig.State.SetAnimation("still", true);  // zero length: a pose, its event fires once
  rig.Run(0.1f, 3);
  EXPECT_EQ(rig.Events, std::vector<std::string>{"still:Pose"});
}

TEST(AnimationState, DurationsAreRawAndUnknownNamesAreRefused) {
  Rig rig;
  // A scale of 3 would show up as a third of each length if Duration took it into account.
  rig.State.TimeScale = 3.f;
  EXPECT_FLOAT_EQ(rig.State.Duration("idle"), 1.f);
  EXPECT_FLOAT_EQ(rig.State.Duration("attack"), 0.6f);
  EXPECT_FLOAT_EQ(rig.State.Duration("walk"), 0.8f);  // from its last key
  EXPECT_FLOAT_EQ(rig.State.Duration("nope"), 0.f);
  EXPECT_FALSE(rig.State.HasAnimation("nope"));

  rig.State.SetAnimation("idle", true);
  // A refused name must change nothing: idle keeps playing and the queue stays empty.
  EXPECT_FALSE(rig.State.SetAnimation("nope", false));
  EXPECT_FALSE(rig.State.AddAnimation("nope", false));
  EXPECT_EQ(rig.State.CurrentName(), "idle");
  EXPECT_EQ(rig.State.QueuedCount(), 0u);
}

TEST(AnimationState, TimeScaleChangesPlaybackSpeed) {
  Rig rig;
  rig.State.SetAnimation("attack", false);
  // Set after the clip has started, so the scale has to act on what is already playing.
  rig.State.TimeScale = 2.f;
  rig.Run(0.1f, 1);
  EXPECT_NEAR(rig.State.CurrentTime(), 0.2f, 1e-4f);
  rig.Run(0.1f, 1);  // 0.4 of the clip: the hit at 0.3 is behind us
  EXPECT_EQ(rig.Events, std::vector<std::string>{"attack:Hit"});
  rig.Run(0.1f, 1);
  EXPECT_EQ(rig.Completions, std::vector<std::string>{"attack"});  // 0.6 s of clip in 0.3 s

  rig.State.SetAnimation("idle", true);
  rig.State.TimeScale = 0.f;  // frozen: no time, no events
  rig.Run(0.1f, 5);
  EXPECT_FLOAT_EQ(rig.State.CurrentTime(), 0.f);
  EXPECT_EQ(rig.Count("idle:Start"), 0);
}

TEST(AnimationState, QueuedAfterOnceAnimationStartsAtItsEndWithLeftoverTime) {
  Rig rig;
  rig.State.SetAnimation("attack", false);
  rig.State.AddAnimation("idle", true);
  rig.Run(0.5f, 1);
  EXPECT_EQ(rig.State.CurrentName(), "attack");
  // The head reaches 0.7 s, 0.1 past the end of attack. That remainder goes to idle, so this one
  // frame logs attack's End and then idle's Start.
  rig.Run(0.2f, 1);
  EXPECT_EQ(rig.State.CurrentName(), "idle");
  EXPECT_NEAR(rig.State.CurrentTime(), 0.1f, 1e-4f);
  EXPECT_EQ(rig.Events, (std::vector<std::string>{"attack:Hit", "attack:End", "idle:Start"}));
  EXPECT_EQ(rig.Completions, std::vector<std::string>{"attack"});
}

TEST(AnimationState, QueuedWithDelayWaitsHoldingTheLastPose) {
  Rig rig;
  rig.State.SetAnimation("attack", false);
  // The delay counts from the end of attack: 0.6 + 0.2 puts the start of walk at 0.8 s.
  rig.State.AddAnimation("walk", false, 0.2f);
  rig.Run(0.35f, 2);  // 0.7: attack over, delay running
  EXPECT_EQ(rig.State.CurrentName(), "attack");
  EXPECT_TRUE(rig.State.IsComplete());
  rig.Run(0.2f, 1);  // 0.9: walk began at 0.8
  EXPECT_EQ(rig.State.CurrentName(), "walk");
  EXPECT_NEAR(rig.State.CurrentTime(), 0.1f, 1e-4f);
}

TEST(AnimationState, QueuedAfterLoopStartsAtTheEndOfTheCurrentLoop) {
  Rig rig;
  rig.State.SetAnimation("idle", true);
  rig.Run(1.3f, 1);  // second pass
  rig.State.AddAnimation("attack", false);
  rig.Run(0.6f, 1);  // 1.9
  EXPECT_EQ(rig.State.CurrentName(), "idle");
  rig.Run(0.2f, 1);  // the second pass ended at 2.0
  EXPECT_EQ(rig.State.CurrentName(), "attack");
  EXPECT_NEAR(rig.State.CurrentTime(), 0.1f, 1e-4f);
  // The loop's end at 2.0 is also where its next Start key would fall; the queued clip takes over
  // there, so only the Starts at 0 and 1 count.
  EXPECT_EQ(rig.Count("idle:Start"), 2);  // the third pass never began
  EXPECT_EQ(rig.Count("idle:Mid"), 2);
}

TEST(AnimationState, QueuedOnEmptyTrackStartsAtOnce) {
  Rig rig;
  rig.State.SetEmptyAnimation();
  rig.State.AddAnimation("idle", true);
  rig.Run(0.1f, 1);
  EXPECT_EQ(rig.State.CurrentName(), "idle");
  EXPECT_NEAR(rig.State.CurrentTime(), 0.1f, 1e-4f);
  EXPECT_EQ(rig.Events, std::vector<std::string>{"idle:Start"});
}

TEST(AnimationState, EmptyTrackReturnsToSetupPose) {
  Rig rig;
  // The game's own choice for slot 1, which is empty in the setup pose. A clip's attachment key
  // covers it without overwriting it.
  rig.SkeletonInstance.SetAttachment("tp", "weapon_01");
  rig.State.SetAnimation("idle", true);
  rig.Run(0.25f, 2);
  EXPECT_NEAR(rig.Rotation(1), 10.f, 1e-3f);
  rig.State.SetAnimation("attack", false);
  rig.Run(0.2f, 1);
  EXPECT_EQ(rig.SkeletonInstance.VisibleAttachmentName(1), "weapon_02");  // keyed by attack

  rig.State.SetEmptyAnimation();
  EXPECT_EQ(rig.State.CurrentName(), "");
  rig.Run(0.1f, 1);
  const auto& setup = rig.SkeletonInstance.Data().SetupPose();
  // Idle turned the body and attack moved the arm along x, so these two fields show whether
  // anything of either clip lingers.
  for (std::size_t i = 0; i < setup.Bones.size(); ++i) {
    EXPECT_FLOAT_EQ(rig.SkeletonInstance.Pose().Bones[i].X, setup.Bones[i].X) << i;
    EXPECT_FLOAT_EQ(rig.SkeletonInstance.Pose().Bones[i].Rotation, setup.Bones[i].Rotation) << i;
  }
  // The slot shows its own picture again, the one the game set.
  EXPECT_EQ(rig.SkeletonInstance.VisibleAttachmentName(1), "weapon_01");
}

TEST(AnimationState, SwitchesBlendFromTheShownPoseOverTheMix) {
  Rig rig;
  rig.State.DefaultMix = 0.1f;
  rig.State.SetAnimation("idle", true);  // the first animation appears without a blend
  rig.Run(0.25f, 2);
  EXPECT_NEAR(rig.Rotation(1), 10.f, 1e-3f);
  rig.State.SetEmptyAnimation();
  // Half of the 0.1 s mix has passed, so the body is midway between the shown 10 degrees and the
  // setup's 0.
  rig.Run(0.05f, 1);
  EXPECT_NEAR(rig.Rotation(1), 5.f, 1e-3f);
  rig.Run(0.05f, 1);
  EXPECT_NEAR(rig.Rotation(1), 0.f, 1e-4f);
}

TEST(AnimationState, CurvesShapeTheMotionBetweenKeys) {
  Rig rig;
  rig.State.SetAnimation("curves", false);
  rig.Run(0.25f, 1);
  // Kept as a reference because the last check reads it after another Run; the pose is updated in
  // place.
  const auto& bones = rig.SkeletonInstance.Pose().Bones;
  EXPECT_NEAR(bones[0].Rotation, 15.625f, 3e-3f);   // smoothstep(0.25) = 0.15625
  EXPECT_FLOAT_EQ(bones[1].Rotation, 0.f);          // stepped holds
  EXPECT_NEAR(bones[2].Rotation, 90.f, 1e-4f);      // untouched: setup
  EXPECT_NEAR(bones[2].ScaleX, 2.f * 1.5f, 1e-4f);  // multiplies the setup scale
  EXPECT_NEAR(bones[2].ScaleY, 0.75f, 1e-4f);
  // 1.25 s is past the last key, where even the stepped curve has moved on to its final value.
  rig.Run(1.f, 1);
  EXPECT_NEAR(bones[1].Rotation, 100.f, 1e-4f);
}

TEST(AnimationState, ColourTimelineFadesTheSlot) {
  Rig rig;
  rig.SkeletonInstance.SetTint({1, 1, 1, 0.5f});
  rig.State.SetAnimation("fade", false);
  rig.Run(0.5f, 1);
  ASSERT_FALSE(rig.SkeletonInstance.DrawList().empty());
  // Clip alpha 0.5 times tint alpha 0.5. The keyed colour replaces the slot's own half-transparent
  // red; multiplied in, it would give 0.125 here and a green of 0 below.
  EXPECT_NEAR(rig.SkeletonInstance.DrawList()[0].Colour.a, 0.25f, 1e-4f);
  EXPECT_FLOAT_EQ(rig.SkeletonInstance.DrawList()[0].Colour.g, 1.f);
}

TEST(AnimationState, CallbacksMaySwitchAnimationsAndUnsubscribe) {
  Rig rig;
  std::uint32_t once = 0;
  int calls = 0;
  // The handler captures once by reference, since the id is assigned only after SubscribeEvents
  // returns.
  once = rig.State.SubscribeEvents([&](const AnimationEvent&) {
    ++calls;
    rig.State.Unsubscribe(once);
  });
  rig.State.SubscribeComplete([&](std::string_view anim) {
    if (anim == "attack") rig.State.SetAnimation("idle", true);
  });
  rig.State.SetAnimation("attack", false);
  // Hit and End both fall within this one frame, so the handler must already be gone by the second
  // event of the same Update.
  rig.Run(0.7f, 1);
  EXPECT_EQ(calls, 1);  // gone after its first event
  EXPECT_EQ(rig.State.CurrentName(), "idle");
  rig.Run(0.1f, 1);
  EXPECT_EQ(rig.Events.back(), "idle:Start");
  EXPECT_EQ(calls, 1);
}

}  // namespace
