/*
 * Advances a TweenManager by hand through Step, whose first argument is scaled time and second
 * unscaled time, so no frame loop is needed. Setter callbacks write into locals that are compared
 * with the value due at that moment. The last test calls the easing curves directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/TweenManager.h"

using namespace eng;

TEST(Tween, FloatReachesItsEndAndCompletesOnce) {
  TweenManager tm;
  float v = -1;
  int done = 0;
  tm.Float(0, 10, 1, [&](float x) { v = x; }).OnComplete([&] { ++done; });
  tm.Step(0.25f, 0.25f);
  EXPECT_FLOAT_EQ(v, 2.5f);
  // Ten more steps bring the total to 2.75 s for a 1 s tween, so a second completion would show in
  // the count.
  for (int i = 0; i < 10; ++i) tm.Step(0.25f, 0.25f);
  EXPECT_FLOAT_EQ(v, 10);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(tm.ActiveCount(), 0u);
}

TEST(Tween, DelayAndUnscaledTime) {
  TweenManager tm;
  float scaled = 0, unscaled = 0;
  tm.Float(0, 1, 1, [&](float x) { scaled = x; }).SetDelay(0.5f);
  tm.Float(0, 1, 1, [&](float x) { unscaled = x; }).SetUnscaled();
  tm.Step(0, 0.5f);  // time scale 0: only the unscaled one moves
  EXPECT_FLOAT_EQ(scaled, 0);
  EXPECT_FLOAT_EQ(unscaled, 0.5f);
  // Scaled time is now 0.75 s; less the 0.5 s delay, that leaves a quarter of the 1 s play.
  tm.Step(0.75f, 0.75f);
  EXPECT_FLOAT_EQ(scaled, 0.25f);
}

TEST(Tween, YoyoTwoPlaysGoesThereAndBack) {
  TweenManager tm;
  std::vector<float> seen;
  tm.Colour(Color::White(), {1, 0, 0, 1}, 0.1f, [&](Color c) {
      seen.push_back(c.g);
    }).SetLoops(2, LoopType::Yoyo);
  // Two steps per 0.1 s play: green falls 1 to 0, then climbs back. The loop count of 2 is the
  // total number of plays, not extra repeats.
  for (int i = 0; i < 4; ++i) tm.Step(0.05f, 0.05f);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_NEAR(seen[0], 0.5f, 1e-5);
  EXPECT_NEAR(seen[1], 0.0f, 1e-5);
  EXPECT_NEAR(seen[2], 0.5f, 1e-5);
  EXPECT_NEAR(seen[3], 1.0f, 1e-5);
  EXPECT_EQ(tm.ActiveCount(), 0u);
}

TEST(Tween, KillByTargetAndStaleHandles) {
  TweenManager tm;
  int target = 0;
  float a = 0, b = 0;
  TweenHandle ha = tm.Float(0, 1, 1, [&](float x) { a = x; }).SetTarget(&target).Handle();
  tm.Float(0, 1, 1, [&](float x) { b = x; });
  tm.KillTarget(&target);
  EXPECT_FALSE(tm.IsActive(ha));
  tm.Step(0.5f, 0.5f);
  EXPECT_FLOAT_EQ(a, 0);
  EXPECT_FLOAT_EQ(b, 0.5f);
  // The freed slot is reused; the old handle must not kill the new tween.
  TweenHandle hc = tm.Float(0, 1, 1, nullptr).Handle();
  EXPECT_EQ(hc.Index, ha.Index);
  tm.Kill(ha);
  EXPECT_TRUE(tm.IsActive(hc));
}

TEST(Tween, KillWithCompleteJumpsToTheEnd) {
  TweenManager tm;
  Vec3 v;
  bool done = false;
  TweenHandle h = tm.Vector({0, 0, 0}, {1, 2, 3}, 5, [&](Vec3 x) { v = x; })
                      .OnComplete([&] { done = true; })
                      .Handle();
  // No Step has run, so the end value and the completion can only come from this call.
  tm.Kill(h, true);
  EXPECT_EQ(v, Vec3(1, 2, 3));
  EXPECT_TRUE(done);
}

TEST(Tween, InfiniteLoopsKeepRunningAndCompletionMayStartANewTween) {
  TweenManager tm;
  float x = 0;
  tm.Float(0, 1, 0.1f, [&](float v) { x = v; }).SetLoops(-1);
  for (int i = 0; i < 100; ++i) tm.Step(0.05f, 0.05f);
  EXPECT_EQ(tm.ActiveCount(), 1u);
  int chained = 0;
  tm.Float(0, 1, 0.1f, nullptr).OnComplete([&] {
    // Added from inside a completion callback, so the manager gains a tween while its Step is
    // still running.
    tm.Float(0, 1, 0.1f, nullptr).OnComplete([&] { ++chained; });
  });
  for (int i = 0; i < 10; ++i) tm.Step(0.05f, 0.05f);
  EXPECT_EQ(chained, 1);
}

TEST(Ease, EndsAreFixedAndBounceOutStaysInRange) {
  // OutElastic is the upper bound, so an ease placed after it in the enum is not checked here.
  for (int e = 0; e <= static_cast<int>(Ease::OutElastic); ++e) {
    EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0), 0, 1e-4) << e;
    EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1), 1, 1e-4) << e;
  }
  for (float t = 0; t <= 1; t += 0.01f) {
    float v = Evaluate(Ease::OutBounce, t);
    EXPECT_GE(v, -1e-4);
    EXPECT_LE(v, 1 + 1e-4);
  }
}
