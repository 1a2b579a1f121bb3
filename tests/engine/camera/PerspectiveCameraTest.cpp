/*
 * Checks a camera's projection from world to pixels, its inverse, and the world rectangle it sees
 * at a given depth, against a formula written out here or against one another. The camera looks
 * along +z from a negative z, with world y up and pixel y growing downward from the top left
 * corner. Tests set the viewport first, then position and field of view, and only then ask, since
 * the answers depend on all three.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/PerspectiveCamera.h"

using namespace eng;

namespace {

// Position and field of view keep the camera's own defaults. Some tests below lean on these: a
// camera at x 0 and z -10, so 10 units from the plane z = 0.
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
    // The field of view is vertical: distance times tan of its half gives half the height, and the
    // aspect ratio turns that into half the width. For 30 degrees at z -10 in 1280x720 that is 10
    // * 0.268 * 1.778, about 4.76.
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

// Drawn into a picture of another shape, the camera's own frame is seen whole, centred, and the
// picture's longer side shows beyond it.
TEST(PerspectiveCamera, SeenInAnotherShapeShowsTheWholeFrameAndMoreAlongTheLongerSide) {
  struct Case {
    const char* Name;
    int W, H;
    bool IsWider;  // more to the sides (else more above and below, or the same)
  } cases[] = {{"the same shape, larger", 2560, 1440, false},
               {"wider", 1600, 600, true},
               {"narrower", 1024, 768, false},
               {"square", 720, 720, false},
               {"upright", 320, 900, false}};
  PerspectiveCamera cam = MakeCamera();
  cam.Position = {2, 1, -10};
  cam.FieldOfView = 38;
  const WorldRect frame = cam.VisibleRect(0);
  for (const Case& c : cases) {
    const PerspectiveCamera view = cam.SeenIn(c.W, c.H);
    EXPECT_EQ(view.ViewportWidth(), c.W) << c.Name;
    EXPECT_EQ(view.ViewportHeight(), c.H) << c.Name;
    const WorldRect seen = view.VisibleRect(0);
    // The sum of two opposite edges is twice the centre, so equal sums mean an unmoved centre.
    EXPECT_NEAR(seen.Left + seen.Right, frame.Left + frame.Right, 1e-4f) << c.Name;
    EXPECT_NEAR(seen.Bottom + seen.Top, frame.Bottom + frame.Top, 1e-4f) << c.Name;
    EXPECT_LE(seen.Left, frame.Left + 1e-4f) << c.Name;
    EXPECT_GE(seen.Top, frame.Top - 1e-4f) << c.Name;
    if (c.IsWider) {
      // 1600x600 has 1.5 times the frame's aspect ratio, so the height stays and the width grows
      // by half.
      EXPECT_NEAR(seen.Height(), frame.Height(), 1e-4f) << c.Name;
      EXPECT_GT(seen.Width(), frame.Width() + 0.1f) << c.Name;
    } else {
      // With the same or a smaller aspect ratio the width is what stays. 1024x768 then shows 4/3
      // of the frame's height.
      EXPECT_NEAR(seen.Width(), frame.Width(), 1e-3f) << c.Name;
    }
    // Whatever the picture, the frame's corner lands on the picture.
    const ScreenPoint corner = view.WorldToScreen({frame.Left, frame.Top, 0});
    EXPECT_GE(corner.Pixel.x, -1e-2f) << c.Name;
    EXPECT_GE(corner.Pixel.y, -1e-2f) << c.Name;
  }
}

TEST(PerspectiveCamera, FartherPlanesShrinkAndScrollSlower) {
  PerspectiveCamera cam = MakeCamera();
  // distance 10 at z = 0, 20 at z = 10: half the scale, half the apparent motion.
  ScreenPoint nearPt = cam.WorldToScreen({1, 0, 0});
  ScreenPoint farPt = cam.WorldToScreen({1, 0, 10});
  EXPECT_NEAR(farPt.Scale, nearPt.Scale * 0.5f, 1e-3f);
  // 640 is the middle column of the 1280 wide viewport; offsets from it scale with 1 / distance.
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
  // The last point lies on the camera's axis, so it projects to the centre.
  for (Vec3 p : {Vec3{0, 0, 0}, Vec3{-6, 3, 0}, Vec3{5, -1, 7.5f}, Vec3{-4, 2, -0.02f}}) {
    ScreenPoint s = cam.WorldToScreen(p);
    ASSERT_TRUE(s.IsInFront);
    // A pixel stands for a whole ray, so the depth has to be given to get one point back.
    Vec3 back = cam.ScreenToWorld(s.Pixel, p.z);
    EXPECT_NEAR(back.x, p.x, 1e-3f);
    EXPECT_NEAR(back.y, p.y, 1e-3f);
  }
}

TEST(PerspectiveCamera, PointsBehindTheCameraAreNotInFront) {
  PerspectiveCamera cam = MakeCamera();
  // A point at the camera's own depth, distance 0, already counts as not in front.
  EXPECT_FALSE(cam.WorldToScreen({0, 0, -10}).IsInFront);
  EXPECT_FALSE(cam.WorldToScreen({0, 0, -11}).IsInFront);
  EXPECT_EQ(cam.VisibleRect(-12).Width(), 0);
}
