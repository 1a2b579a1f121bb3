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

// A headless 160x90 window, its renderer and a scene whose every picture is the white pixel.
class SkeletonRendererDrawn : public ::testing::Test {
 protected:
  void SetUp() override {
    window = Window::OpenHeadless(160, 90, &error);
    ASSERT_TRUE(window) << error;
    renderer = std::make_unique<Renderer>(*window);
    RenderSystem::Of(scene).Attachments().SetProvider(
        [this](std::string_view) { return renderer->Textures().WhitePixel(); });
    camera.SetViewport(160, 90);
  }
  std::shared_ptr<const SkeletonData> Parse(const char* text) {
    auto data = SkeletonData::Parse(text, "test.json", error);
    EXPECT_TRUE(data) << error;
    return data;
  }
  // A figure of `data` at `at`, returned with its renderer.
  SkeletonRenderer& Figure(const char* name, const std::shared_ptr<const SkeletonData>& data,
                           Vec3 at = {}) {
    GameObject* o = scene.CreateObject(name);
    o->GetTransform().SetPosition(at);
    auto* body = o->AddComponent<SkeletonRenderer>();
    o->AddComponent<SkeletonAnimation>(data);
    return *body;
  }
  // One frame drawn, then the pixel under the world point (x, y) on the plane z = 0.
  Rgba8 PixelAt(float x, float y) {
    renderer->BeginFrame({0, 0, 0, 1});
    renderer->Render(scene, camera);
    renderer->EndFrame();
    Vec2 px = camera.WorldToScreen({x, y, 0}).Pixel;
    return window->ReadPixel(static_cast<int>(px.x), static_cast<int>(px.y));
  }

  std::string error;
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
  Scene scene;
  PerspectiveCamera camera;
};

TEST_F(SkeletonRendererDrawn, AFlashBrightensTheWholeFigureOnceEvenWherePartsOverlap) {
  auto data = Parse(kLimb);
  ASSERT_TRUE(data);
  SkeletonRenderer& body = Figure("fighter", data);
  const int plain = PixelAt(-0.25f, 0.5f).R;
  body.Flash = {1, 1, 1, 0.5f};
  const int upperOnly = PixelAt(-0.25f, 0.5f).R, overlap = PixelAt(0.25f, 0.5f).R,
            lowerOnly = PixelAt(0.75f, 0.5f).R;
  EXPECT_GT(upperOnly, plain + 20);
  EXPECT_NEAR(overlap, upperOnly, 2);
  EXPECT_NEAR(lowerOnly, upperOnly, 2);
}

TEST_F(SkeletonRendererDrawn, ASilhouetteShowsTheBodyThroughWhateverStandsInFront) {
  auto data = Parse(kBlock);
  ASSERT_TRUE(data);
  Figure("wall", data, {0, 0, -1});  // nearer the camera
  scene.Find("wall")->GetComponent<SkeletonAnimation>()->SetTint({1, 0, 0, 1});
  SkeletonRenderer& body = Figure("fighter", data);
  EXPECT_EQ(PixelAt(0, 0.5f).G, 0) << "the wall in front hides the body";
  body.Silhouette = {0, 1, 1, 0.5f};
  const Rgba8 through = PixelAt(0, 0.5f);
  EXPECT_GT(through.G, 100) << "the outline shows through";
  EXPECT_GT(through.R, 100) << "and the wall still shows under it";
}
