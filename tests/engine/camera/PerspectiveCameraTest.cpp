#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/PerspectiveCamera.h"

using namespace eng;

namespace {

PerspectiveCamera MakeCamera(int w = 1280, int h = 720) {
  PerspectiveCamera cam;
  cam.SetViewport(w, h);
  return cam;
}

}  // namespace

TEST(PerspectiveCamera, VisibleHalfWidthMatchesTheFieldOfViewFormula) {
  struct Case {
    float fov;
    float camZ;
    int w, h;
  };
  for (Case c : {Case{30, -10, 1280, 720}, Case{26, -10, 1920, 1080}, Case{32, -12, 800, 800}}) {
    PerspectiveCamera cam = MakeCamera(c.w, c.h);
    cam.FieldOfView = c.fov;
    cam.Position = {3, 1, c.camZ};
    float expected = -c.camZ * std::tan(c.fov * 0.5f * kDegToRad) * (float(c.w) / float(c.h));
    WorldRect r = cam.VisibleRect(0);
    EXPECT_NEAR(r.Width() * 0.5f, expected, 1e-4f);
    EXPECT_NEAR((r.Left + r.Right) * 0.5f, 3.f, 1e-5f);
    EXPECT_NEAR((r.Bottom + r.Top) * 0.5f, 1.f, 1e-5f);
  }
}

TEST(PerspectiveCamera, VisibleEdgesLandOnScreenEdges) {
  PerspectiveCamera cam = MakeCamera();
  cam.Position = {2, -1, -10};
  WorldRect r = cam.VisibleRect(0);
  ScreenPoint tl = cam.WorldToScreen({r.Left, r.Top, 0});
  ScreenPoint br = cam.WorldToScreen({r.Right, r.Bottom, 0});
  EXPECT_NEAR(tl.Pixel.x, 0, 1e-2f);
  EXPECT_NEAR(tl.Pixel.y, 0, 1e-2f);
  EXPECT_NEAR(br.Pixel.x, 1280, 1e-2f);
  EXPECT_NEAR(br.Pixel.y, 720, 1e-2f);
}

TEST(PerspectiveCamera, FartherPlanesShrinkAndScrollSlower) {
  PerspectiveCamera cam = MakeCamera();
  // distance 10 at z = 0, 20 at z = 10: half the scale, half the apparent motion.
  ScreenPoint nearPt = cam.WorldToScreen({1, 0, 0});
  ScreenPoint farPt = cam.WorldToScreen({1, 0, 10});
  EXPECT_NEAR(farPt.Scale, nearPt.Scale * 0.5f, 1e-3f);
  EXPECT_NEAR(farPt.Pixel.x - 640, (nearPt.Pixel.x - 640) * 0.5f, 1e-3f);

  // Move the camera one unit right: the near point moves twice as far on screen.
  PerspectiveCamera moved = cam;
  moved.Position.x += 1;
  float nearShift = nearPt.Pixel.x - moved.WorldToScreen({1, 0, 0}).Pixel.x;
  float farShift = farPt.Pixel.x - moved.WorldToScreen({1, 0, 10}).Pixel.x;
  EXPECT_NEAR(farShift, nearShift * 0.5f, 1e-3f);
  EXPECT_GT(nearShift, 0);
}

TEST(PerspectiveCamera, ScreenToWorldInvertsWorldToScreen) {
  PerspectiveCamera cam = MakeCamera(1000, 600);
  cam.Position = {-4, 2, -10};
  cam.FieldOfView = 28;
  for (Vec3 p : {Vec3{0, 0, 0}, Vec3{-6, 3, 0}, Vec3{5, -1, 7.5f}, Vec3{-4, 2, -0.02f}}) {
    ScreenPoint s = cam.WorldToScreen(p);
    ASSERT_TRUE(s.IsInFront);
    Vec3 back = cam.ScreenToWorld(s.Pixel, p.z);
    EXPECT_NEAR(back.x, p.x, 1e-3f);
    EXPECT_NEAR(back.y, p.y, 1e-3f);
  }
}

TEST(PerspectiveCamera, PointsBehindTheCameraAreNotInFront) {
  PerspectiveCamera cam = MakeCamera();
  EXPECT_FALSE(cam.WorldToScreen({0, 0, -10}).IsInFront);
  EXPECT_FALSE(cam.WorldToScreen({0, 0, -11}).IsInFront);
  EXPECT_EQ(cam.VisibleRect(-12).Width(), 0);
}
