/*
 * Runs a CameraController inside a real Scene and checks where the view stands after whole frames
 * of following, clamping, shaking and resetting. A test sets fields on the controller, moves the
 * target or starts a shake, then calls Tick, since most effects show only after a frame. Expected
 * x positions are worked out from the half-width of the view at z = 0 instead of fixed numbers.
 * Object position and camera position are read separately, because a shake moves only the second.
 * Frame counts assume 60 frames a second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/camera/CameraController.h"
#include "engine/scene/Scene.h"

using namespace eng;

namespace {

// A camera object at (0, 0, -10) with a 16:9 viewport, and a target on the fighting plane.
struct CameraFixture : ::testing::Test {
  Scene scene;
  GameObject* camObj = nullptr;
  CameraController* cam = nullptr;
  GameObject* target = nullptr;

  void SetUp() override {
    camObj = scene.CreateObject("Main Camera");
    camObj->GetTransform().SetPosition({0, 0.5f, -10});
    cam = camObj->AddComponent<CameraController>();
    cam->Camera().SetViewport(1600, 900);
    target = scene.CreateObject("Target");
    // One frame passes before each test body, with the object at (0, 0.5, -10); the reset test
    // expects to return to that place.
    scene.Tick();
  }
  // Half the view's width at z = 0, where the targets stand. It depends on the field of view, so
  // read it again after changing that.
  float HalfWidth() const { return cam->Camera().HalfWidthAt(0); }
  float CamX() const { return camObj->GetTransform().Position().x; }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) scene.Tick();
  }
};

}  // namespace

TEST_F(CameraFixture, BoundariesKeepTheViewEdgesInside) {
  cam->FollowSmoothTime = 0;
  cam->UseLeftBoundary = cam->UseRightBoundary = true;
  cam->LeftBoundary = -12;
  cam->RightBoundary = 12;
  cam->SetFollowTarget(&target->GetTransform());
  float hw = HalfWidth();
  struct Case {
    float targetX;
    float expectedX;
  };
  // The boundaries limit the view's edges, not its centre: for a target at -30 the camera stops at
  // -12 + hw, which puts the left edge on -12. The last case lies half a unit inside the
  // right-hand stop and must pass through unchanged.
  for (Case c :
       {Case{0, 0}, Case{-30, -12 + hw}, Case{30, 12 - hw}, Case{12 - hw - 0.5f, 12 - hw - 0.5f}}) {
    target->GetTransform().SetPosition({c.targetX, 0, 0});
    scene.Tick();
    EXPECT_NEAR(CamX(), c.expectedX, 1e-4f) << "target x " << c.targetX;
    WorldRect view = cam->Camera().VisibleRect(0);
    EXPECT_GE(view.Left, -12 - 1e-4f);
    EXPECT_LE(view.Right, 12 + 1e-4f);
  }
}

TEST_F(CameraFixture, OneSidedAndDisabledBoundaries) {
  cam->FollowSmoothTime = 0;
  cam->SetFollowTarget(&target->GetTransform());
  cam->UseLeftBoundary = true;
  cam->LeftBoundary = -5;
  target->GetTransform().SetPosition({-40, 0, 0});
  scene.Tick();
  EXPECT_NEAR(CamX(), -5 + HalfWidth(), 1e-4f);
  target->GetTransform().SetPosition({40, 0, 0});
  scene.Tick();
  EXPECT_NEAR(CamX(), 40, 1e-4f);  // no right limit

  cam->IsBoundariesEnabled = false;
  target->GetTransform().SetPosition({-40, 0, 0});
  scene.Tick();
  EXPECT_NEAR(CamX(), -40, 1e-4f);
}

TEST_F(CameraFixture, LimitsNarrowerThanTheViewCentreIt) {
  cam->UseLeftBoundary = cam->UseRightBoundary = true;
  cam->LeftBoundary = -1;
  cam->RightBoundary = 3;  // far narrower than the view
  scene.Tick();
  // The view cannot fit between the limits, so the camera takes their midpoint, (-1 + 3) / 2 = 1.
  // No follow target is set, so the limits act without one.
  EXPECT_NEAR(CamX(), 1, 1e-5f);
}

TEST_F(CameraFixture, WiderFieldOfViewPullsTheCameraAwayFromALimit) {
  cam->UseRightBoundary = true;
  cam->RightBoundary = 20;
  cam->FollowSmoothTime = 0;
  cam->SetFollowTarget(&target->GetTransform());
  target->GetTransform().SetPosition({100, 0, 0});
  scene.Tick();
  float narrowX = CamX();
  // A wider field of view raises the half-width, so the camera must move left for its right edge
  // to stay at 20.
  cam->Camera().FieldOfView = 40;
  scene.Tick();
  EXPECT_LT(CamX(), narrowX);
  EXPECT_NEAR(cam->Camera().VisibleRect(0).Right, 20, 1e-4f);
}

TEST_F(CameraFixture, FollowEasesTowardTargetPlusOffset) {
  cam->FollowSmoothTime = 0.1f;
  cam->OffsetX = 1.5f;
  cam->SetFollowTarget(&target->GetTransform());
  target->GetTransform().SetPosition({6, -2, 0});
  scene.Tick();
  float first = CamX();
  // One frame must move the camera, but neither reach nor pass the goal of 6 + 1.5 = 7.5. The 120
  // frames below are two seconds, twenty times the smoothing time.
  EXPECT_GT(first, 0);
  EXPECT_LT(first, 7.5f);
  Run(120);
  EXPECT_NEAR(CamX(), 7.5f, 1e-3f);
  // Only x follows; height and depth stay where the camera was placed.
  EXPECT_FLOAT_EQ(camObj->GetTransform().Position().y, 0.5f);
  EXPECT_FLOAT_EQ(camObj->GetTransform().Position().z, -10);
}

TEST_F(CameraFixture, FollowStopsWhileTheGameIsPaused) {
  cam->SetFollowTarget(&target->GetTransform());
  target->GetTransform().SetPosition({6, 0, 0});
  // Frames still tick at time scale 0, but game time stands still, so easing has nothing to
  // advance by.
  scene.Time().SetTimeScale(0);
  Run(10);
  EXPECT_FLOAT_EQ(CamX(), 0);
}

TEST_F(CameraFixture, ShakeDecaysToZeroAndLeavesTheObjectInPlace) {
  cam->ShakePresets = {ShakePreset{0.25f, {0.2f, 0.15f}, 12, 0.3f, false}};
  cam->Shake(0);
  float peak = 0;
  for (int i = 0; i < 14; ++i) {  // 14 frames < 0.25 s
    scene.Tick();
    Vec2 o = cam->ShakeOffset();
    EXPECT_LE(std::fabs(o.x), 0.2f + 1e-5f);
    EXPECT_LE(std::fabs(o.y), 0.15f + 1e-5f);
    // The offset swings through small values, so the largest one is kept; the check after the loop
    // would fail for a shake that never moved.
    peak = std::max(peak, o.Length());
    // The shake moves the view, not the object that game logic reads.
    EXPECT_FLOAT_EQ(CamX(), 0);
    EXPECT_FLOAT_EQ(cam->Camera().Position.x, o.x);
  }
  EXPECT_GT(peak, 0.02f);
  EXPECT_TRUE(cam->IsShaking());
  // These bring the total to 16 frames, about 0.267 s, just past the 0.25 s duration.
  Run(2);
  EXPECT_FALSE(cam->IsShaking());
  EXPECT_EQ(cam->ShakeOffset(), Vec2{});
  EXPECT_FLOAT_EQ(cam->Camera().Position.x, 0);
}

TEST_F(CameraFixture, LaterShakeFramesAreWeakerThanEarlyOnes) {
  cam->Shake(1.f, {1, 1}, 10, 0);
  float early = 0, late = 0;
  for (int i = 0; i < 60; ++i) {
    scene.Tick();
    float m = cam->ShakeOffset().Length();
    // The first and last quarter of the one-second shake are compared by their peaks, as any
    // single frame may fall near a zero crossing.
    if (i < 15) early = std::max(early, m);
    if (i >= 45) late = std::max(late, m);
  }
  EXPECT_LT(late, early * 0.5f);
}

TEST_F(CameraFixture, ScaledShakeFreezesInPauseUnscaledRunsOut) {
  cam->Shake(0.2f, {0.3f, 0.3f}, 10, 0.1f, /*isUnscaled=*/false);
  scene.Time().SetTimeScale(0);
  // Half a second of frames is longer than the 0.2 s shake, so it can still be active only because
  // its clock follows the time scale.
  Run(30);
  EXPECT_TRUE(cam->IsShaking());
  // Clears the frozen shake; otherwise it would keep IsShaking true and hide the end of the
  // unscaled one.
  cam->StopShaking();
  cam->Shake(0.2f, {0.3f, 0.3f}, 10, 0.1f, /*isUnscaled=*/true);
  Run(30);
  EXPECT_FALSE(cam->IsShaking());
  EXPECT_EQ(cam->ShakeOffset(), Vec2{});
}

TEST_F(CameraFixture, UnknownPresetIndexDoesNothing) {
  cam->ShakePresets = {ShakePreset{}};
  // The list holds one preset, so 0 is its only valid index. The constant list is empty, so even 0
  // is out of range there.
  cam->Shake(5);
  cam->Shake(-1);
  cam->ConstantShake(0);
  EXPECT_FALSE(cam->IsShaking());
  EXPECT_FALSE(cam->IsConstantShaking());
}

TEST(CameraController, SameSeedSameShakePath) {
  auto path = [](std::uint32_t seed) {
    // Each call builds a new scene and controller, so two paths can differ only through the seed.
    Scene scene;
    auto* cam = scene.CreateObject("cam")->AddComponent<CameraController>();
    scene.Tick();
    cam->Seed = seed;
    cam->Shake(0.5f, {0.2f, 0.2f}, 10, 1.f);
    std::vector<float> xs;
    for (int i = 0; i < 20; ++i) {
      scene.Tick();
      xs.push_back(cam->ShakeOffset().x);
    }
    return xs;
  };
  EXPECT_EQ(path(7), path(7));
  EXPECT_NE(path(7), path(8));
}

TEST_F(CameraFixture, ConstantShakeLastsUntilStoppedThenFadesOut) {
  cam->ConstantShakePresets = {ConstantShakePreset{{0.05f, 0.05f}, 14, false}};
  cam->ConstantShake(0);
  // Five seconds: a constant shake has no duration of its own and must outlast this.
  Run(300);
  EXPECT_TRUE(cam->IsConstantShaking());
  float before = 0;
  for (int i = 0; i < 30; ++i) {
    scene.Tick();
    before = std::max(before, cam->ShakeOffset().Length());
  }
  EXPECT_GT(before, 0.005f);
  cam->StopConstantShake(0.5f);
  Run(18);  // 0.3 s into the fade: at most 40% strength left
  EXPECT_TRUE(cam->IsConstantShaking());
  // Each axis is at most 0.05, so the full length is at most 0.05 * sqrt(2), about 0.071. After
  // 0.3 s of a 0.5 s fade 40% is left; 0.41 leaves room for rounding.
  EXPECT_LE(cam->ShakeOffset().Length(), 0.05f * std::sqrt(2.f) * 0.41f);
  // 18 + 13 = 31 frames, about 0.517 s, just past the end of the fade.
  Run(13);
  EXPECT_FALSE(cam->IsConstantShaking());
  EXPECT_EQ(cam->ShakeOffset(), Vec2{});

  cam->ConstantShake(ConstantShakePreset{});
  // A fade time of 0 ends the shake within the call; no frame runs before the check.
  cam->StopConstantShake(0);
  EXPECT_FALSE(cam->IsConstantShaking());
}

TEST_F(CameraFixture, ResetRestoresPositionFieldOfViewAndStopsMovement) {
  cam->ShakePresets = {ShakePreset{}};
  cam->Camera().FieldOfView = 36;
  camObj->GetTransform().SetPosition({9, 0.5f, -10});
  cam->Shake(0);
  cam->ConstantShake(ConstantShakePreset{});
  scene.Tick();
  cam->Reset();
  EXPECT_FLOAT_EQ(cam->Camera().FieldOfView, 30);
  EXPECT_EQ(camObj->GetTransform().Position(), (Vec3{0, 0.5f, -10}));
  // No tick follows Reset, so it must write the camera's own position itself, without the shake
  // offset.
  EXPECT_EQ(cam->Camera().Position, (Vec3{0, 0.5f, -10}));
  EXPECT_FALSE(cam->IsShaking());
  EXPECT_FALSE(cam->IsConstantShaking());

  // With a target the reset lands on it at once, inside the limits; the new start size holds.
  cam->Camera().FieldOfView = 26;
  // Makes the current 26 the size that Reset returns to, so the 40 set below is dropped.
  cam->ResetStartSize();
  cam->UseRightBoundary = true;
  cam->RightBoundary = 10;
  cam->SetFollowTarget(&target->GetTransform());
  target->GetTransform().SetPosition({50, 0, 0});
  cam->Camera().FieldOfView = 40;
  cam->Reset();
  EXPECT_FLOAT_EQ(cam->Camera().FieldOfView, 26);
  // The half-width is read after the reset, at field of view 26. The target at 50 lies beyond the
  // limit, so the camera stops where its right edge meets 10.
  EXPECT_NEAR(CamX(), 10 - HalfWidth(), 1e-4f);
}

TEST(CameraController, ShakeStrengthScalesPresetFreeAndConstantShakesAlike) {
  // The same shakes at full strength, at 40% and at none: one path, scaled.
  auto run = [](float strength) {
    Scene scene;
    auto* cam = scene.CreateObject("cam")->AddComponent<CameraController>();
    scene.Tick();
    cam->ShakeScale = strength;
    cam->Seed = 7;
    cam->ShakePresets = {ShakePreset{0.5f, {0.2f, 0.15f}, 12, 0.3f, false}};
    cam->ConstantShakePresets = {ConstantShakePreset{{0.05f, 0.05f}, 14, false}};
    // A preset shake, a free one and a constant one overlap, so the comparison covers their
    // combined offset.
    cam->Shake(0);
    cam->Shake(0.4f, {0.1f, 0.1f});
    cam->ConstantShake(0);
    std::vector<Vec2> path;
    for (int i = 0; i < 20; ++i) {
      scene.Tick();
      path.push_back(cam->ShakeOffset());
    }
    return path;
  };
  const std::vector<Vec2> full = run(1), reduced = run(0.4f), none = run(0);
  float peak = 0;
  for (std::size_t i = 0; i < full.size(); ++i) {
    // The seed is the same in each run, so frames can be compared one by one: strength may scale
    // the offset but must not change the path or its timing.
    EXPECT_NEAR(reduced[i].x, full[i].x * 0.4f, 1e-5f) << "frame " << i;
    EXPECT_NEAR(reduced[i].y, full[i].y * 0.4f, 1e-5f) << "frame " << i;
    EXPECT_EQ(none[i].Length(), 0) << "frame " << i;
    peak = std::max(peak, full[i].Length());
  }
  // Without this, paths that stay at zero would pass each comparison above.
  EXPECT_GT(peak, 0.02f);
}
