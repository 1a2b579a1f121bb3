#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BlockSkeleton.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/scene/Scene.h"

using namespace eng;

namespace {

constexpr const char* kBlock = eng::testing::kBlockSkeleton;

}  // namespace

TEST(SkeletonRenderer, DrawsTheBodyOverItsGhostsWithTexturesFromTheProvider) {
  std::string error;
  auto window = Window::OpenHeadless(160, 90, &error);
  ASSERT_TRUE(window) << error;
  Renderer renderer(*window);
  auto data = SkeletonData::Parse(kBlock, "block.json", error);
  ASSERT_TRUE(data) << error;

  Scene scene;
  int asked = 0;
  RenderSystem::Of(scene).Attachments().SetProvider([&](std::string_view name) {
    ++asked;
    return name == "block_pic" ? renderer.Textures().WhitePixel() : kNoTexture;
  });
  GameObject* fighter = scene.CreateObject("fighter");
  fighter->GetTransform().SetPosition({1, 0, 0});
  fighter->AddComponent<SkeletonRenderer>();  // before the animation: found on first draw
  auto* anim = fighter->AddComponent<SkeletonAnimation>(data);
  GhostTrailSettings ghosts;
  ghosts.StartAlpha = 1;
  ghosts.FadeSpeed = 0;
  ghosts.SpawnInterval = 100;  // one snapshot only
  ghosts.Colour = {0, 0, 1, 1};
  anim->ConfigureGhostTrail(ghosts);
  anim->GetGhostTrail().SetEnabled(true);
  scene.Tick();  // the ghost is left at x = 1
  ASSERT_EQ(anim->GetGhostTrail().GhostCount(), 1u);
  fighter->GetTransform().SetPosition({1.5f, 0, 0});

  PerspectiveCamera camera;
  camera.SetViewport(160, 90);
  auto at = [&](float x, float y) {
    Vec2 px = camera.WorldToScreen({x, y, 0}).Pixel;
    return window->ReadPixel(static_cast<int>(px.x), static_cast<int>(px.y));
  };
  for (int frame = 0; frame < 3; ++frame) {
    renderer.BeginFrame({0, 0, 0, 1});
    renderer.Render(scene, camera);
    renderer.EndFrame();
  }
  EXPECT_EQ(asked, 1);
  Rgba8 ghostOnly = at(0.7f, 0.5f), overlap = at(1.3f, 0.5f), bodyOnly = at(1.9f, 0.5f);
  EXPECT_EQ(ghostOnly.B, 255);
  EXPECT_EQ(ghostOnly.R, 0);
  EXPECT_EQ(overlap.R, 255);  // the body covers its ghost
  EXPECT_EQ(bodyOnly.R, 255);
  EXPECT_EQ(at(0.3f, 0.5f).B, 0);

  // A hidden fighter draws neither body nor ghosts.
  fighter->SetActive(false);
  renderer.BeginFrame({0, 0, 0, 1});
  renderer.Render(scene, camera);
  EXPECT_EQ(renderer.Stats().Commands, 0u);
}

namespace {

// Two grey parts overlapping in the middle, like an upper and a lower limb at the elbow.
constexpr const char* kLimb = R"({
  "name": "limb",
  "bones": [{"name": "root"}],
  "slots": [{"name": "upper", "bone": "root", "attachment": "pic", "color": "808080FF",
             "placement": {"x": 0, "y": 0.5, "width": 1, "height": 1}},
            {"name": "lower", "bone": "root", "attachment": "pic", "color": "808080FF",
             "placement": {"x": 0.5, "y": 0.5, "width": 1, "height": 1}}],
  "animations": {"idle": {"duration": 1}}
})";

}  // namespace

TEST(SkeletonRenderer, AFlashBrightensTheWholeFigureOnceEvenWherePartsOverlap) {
  std::string error;
  auto window = Window::OpenHeadless(160, 90, &error);
  ASSERT_TRUE(window) << error;
  Renderer renderer(*window);
  auto data = SkeletonData::Parse(kLimb, "limb.json", error);
  ASSERT_TRUE(data) << error;
  Scene scene;
  RenderSystem::Of(scene).Attachments().SetProvider(
      [&](std::string_view) { return renderer.Textures().WhitePixel(); });
  GameObject* fighter = scene.CreateObject("fighter");
  auto* body = fighter->AddComponent<SkeletonRenderer>();
  fighter->AddComponent<SkeletonAnimation>(data);
  PerspectiveCamera camera;
  camera.SetViewport(160, 90);
  auto red = [&](float x) {
    renderer.BeginFrame({0, 0, 0, 1});
    renderer.Render(scene, camera);
    renderer.EndFrame();
    Vec2 px = camera.WorldToScreen({x, 0.5f, 0}).Pixel;
    return static_cast<int>(window->ReadPixel(static_cast<int>(px.x), static_cast<int>(px.y)).R);
  };
  const int plain = red(-0.25f);
  body->Flash = {1, 1, 1, 0.5f};
  const int upperOnly = red(-0.25f), overlap = red(0.25f), lowerOnly = red(0.75f);
  EXPECT_GT(upperOnly, plain + 20);
  EXPECT_NEAR(overlap, upperOnly, 2);
  EXPECT_NEAR(lowerOnly, upperOnly, 2);
}
