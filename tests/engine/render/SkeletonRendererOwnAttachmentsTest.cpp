/*
 * Draws two bodies from the same skeleton data in a headless window and reads pixels back to see
 * whose attachment map supplied each picture. The scene's provider answers with white and the
 * body's own map with red, so colour shows who answered, while the counters show how often each
 * was asked. The ghost has to be snapshotted by a tick before its body moves away, and pixels are
 * read only after the frames are drawn.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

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

// Two bodies showing the same picture name: the one with a map of its own draws that map's
// texture, ghosts included, and the scene's map is never asked on its behalf.
TEST(SkeletonRenderer, ABodyWithItsOwnAttachmentMapDrawsItsOwnPictures) {
  std::string error;
  auto window = Window::OpenHeadless(160, 90, &error);
  ASSERT_TRUE(window) << error;
  Renderer renderer(*window);
  auto data = SkeletonData::Parse(kBlock, "block.json", error);
  ASSERT_TRUE(data) << error;
  // One opaque RGBA texel. Red and white both have R = 255, so only the G checks below tell the
  // two maps apart.
  const std::vector<std::uint8_t> red = {255, 0, 0, 255};
  const TextureId redTexture = renderer.Textures().Create("red", 1, 1, red.data(), false);

  Scene scene;
  int sceneAsked = 0, ownAsked = 0;
  RenderSystem::Of(scene).Attachments().SetProvider([&](std::string_view) {
    ++sceneAsked;
    return renderer.Textures().WhitePixel();
  });
  AttachmentTextures own;
  own.SetProvider([&](std::string_view name) {
    ++ownAsked;
    return name == "block_pic" ? redTexture : kNoTexture;
  });

  GameObject* plain = scene.CreateObject("plain");
  plain->GetTransform().SetPosition({-1, 0, 0});
  plain->AddComponent<SkeletonAnimation>(data);
  plain->AddComponent<SkeletonRenderer>();
  GameObject* small = scene.CreateObject("small");
  small->GetTransform().SetPosition({1, 0, 0});
  auto* anim = small->AddComponent<SkeletonAnimation>(data);
  // The component gets just the address, so `own` must stay alive while frames are drawn.
  small->AddComponent<SkeletonRenderer>()->Attachments = &own;
  GhostTrailSettings ghosts;
  // Full alpha without fading lets the ghost's pixel be compared with exactly 255.
  ghosts.StartAlpha = 1;
  ghosts.FadeSpeed = 0;
  ghosts.SpawnInterval = 100;
  ghosts.Colour = {1, 1, 1, 1};
  anim->ConfigureGhostTrail(ghosts);
  anim->GetGhostTrail().SetEnabled(true);
  scene.Tick();  // the ghost stays at x = 1
  small->GetTransform().SetPosition({2.5f, 0, 0});

  PerspectiveCamera camera;
  camera.SetViewport(160, 90);
  auto at = [&](float x, float y) {
    Vec2 px = camera.WorldToScreen({x, y, 0}).Pixel;
    return window->ReadPixel(static_cast<int>(px.x), static_cast<int>(px.y));
  };
  // The second frame matters: a lookup repeated every frame would leave the counters at 2 or more.
  for (int frame = 0; frame < 2; ++frame) {
    renderer.BeginFrame({0, 0, 0, 1});
    renderer.Render(scene, camera);
    renderer.EndFrame();
  }
  EXPECT_EQ(sceneAsked, 1);
  EXPECT_EQ(ownAsked, 1);
  const Rgba8 plainPx = at(-1, 0.5f), smallPx = at(2.5f, 0.5f), ghostPx = at(1, 0.5f);
  EXPECT_EQ(plainPx.G, 255);  // white
  EXPECT_EQ(smallPx.R, 255);
  EXPECT_EQ(smallPx.G, 0);  // red, not the scene's white
  EXPECT_EQ(ghostPx.R, 255);
  EXPECT_EQ(ghostPx.G, 0);
}
