#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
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

// A small headless window and a scene of block bodies seen by a camera.
class SkeletonRendering : public ::testing::Test {
 protected:
  void SetUp() override {
    window = Window::OpenHeadless(160, 90, &error);
    ASSERT_TRUE(window) << error;
    renderer = std::make_unique<Renderer>(*window);
    data = SkeletonData::Parse(kBlock, "block.json", error);
    ASSERT_TRUE(data) << error;
    camera.SetViewport(160, 90);
  }

  // One snapshot of `anim`'s body in `colour` that never fades, left where the body stands now.
  void LeaveOneGhost(SkeletonAnimation& anim, Color colour) {
    GhostTrailSettings ghosts;
    ghosts.StartAlpha = 1;
    ghosts.FadeSpeed = 0;
    ghosts.SpawnInterval = 100;  // one snapshot only
    ghosts.Colour = colour;
    anim.ConfigureGhostTrail(ghosts);
    anim.GetGhostTrail().SetEnabled(true);
    scene.Tick();
  }

  void RenderFrames(int count) {
    for (int frame = 0; frame < count; ++frame) {
      renderer->BeginFrame({0, 0, 0, 1});
      renderer->Render(scene, camera);
      renderer->EndFrame();
    }
  }

  // The window's pixel showing the world point (x, y) on the ground plane.
  Rgba8 At(float x, float y) const {
    Vec2 px = camera.WorldToScreen({x, y, 0}).Pixel;
    return window->ReadPixel(static_cast<int>(px.x), static_cast<int>(px.y));
  }

  std::string error;
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
  std::shared_ptr<const SkeletonData> data;
  Scene scene;
  PerspectiveCamera camera;
};

}  // namespace

TEST_F(SkeletonRendering, DrawsTheBodyOverItsGhostsWithTexturesFromTheProvider) {
  int asked = 0;
  RenderSystem::Of(scene).Attachments().SetProvider([&](std::string_view name) {
    ++asked;
    return name == "block_pic" ? renderer->Textures().WhitePixel() : kNoTexture;
  });
  GameObject* fighter = scene.CreateObject("fighter");
  fighter->GetTransform().SetPosition({1, 0, 0});
  fighter->AddComponent<SkeletonRenderer>();  // before the animation: found on first draw
  auto* anim = fighter->AddComponent<SkeletonAnimation>(data);
  LeaveOneGhost(*anim, {0, 0, 1, 1});  // the ghost is left at x = 1
  ASSERT_EQ(anim->GetGhostTrail().GhostCount(), 1u);
  fighter->GetTransform().SetPosition({1.5f, 0, 0});

  RenderFrames(3);
  EXPECT_EQ(asked, 1);
  Rgba8 ghostOnly = At(0.7f, 0.5f), overlap = At(1.3f, 0.5f), bodyOnly = At(1.9f, 0.5f);
  EXPECT_EQ(ghostOnly.B, 255);
  EXPECT_EQ(ghostOnly.R, 0);
  EXPECT_EQ(overlap.R, 255);  // the body covers its ghost
  EXPECT_EQ(bodyOnly.R, 255);
  EXPECT_EQ(At(0.3f, 0.5f).B, 0);

  // A hidden fighter draws neither body nor ghosts.
  fighter->SetActive(false);
  renderer->BeginFrame({0, 0, 0, 1});
  renderer->Render(scene, camera);
  EXPECT_EQ(renderer->Stats().Commands, 0u);
}

// Two bodies showing the same picture name: the one with a map of its own draws that map's
// texture, ghosts included, and the scene's map is never asked on its behalf.
TEST_F(SkeletonRendering, ABodyWithItsOwnAttachmentMapDrawsItsOwnPictures) {
  const std::vector<std::uint8_t> red = {255, 0, 0, 255};
  const TextureId redTexture = renderer->Textures().Create("red", 1, 1, red.data(), false);
  int sceneAsked = 0, ownAsked = 0;
  RenderSystem::Of(scene).Attachments().SetProvider([&](std::string_view) {
    ++sceneAsked;
    return renderer->Textures().WhitePixel();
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
  small->AddComponent<SkeletonRenderer>()->Attachments = &own;
  LeaveOneGhost(*anim, {1, 1, 1, 1});  // the ghost stays at x = 1
  small->GetTransform().SetPosition({2.5f, 0, 0});

  RenderFrames(2);
  EXPECT_EQ(sceneAsked, 1);
  EXPECT_EQ(ownAsked, 1);
  const Rgba8 plainPx = At(-1, 0.5f), smallPx = At(2.5f, 0.5f), ghostPx = At(1, 0.5f);
  EXPECT_EQ(plainPx.G, 255);  // white
  EXPECT_EQ(smallPx.R, 255);
  EXPECT_EQ(smallPx.G, 0);  // red, not the scene's white
  EXPECT_EQ(ghostPx.R, 255);
  EXPECT_EQ(ghostPx.G, 0);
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

// The same window and scene with every picture the white pixel.
class SkeletonRendererDrawn : public SkeletonRendering {
 protected:
  void SetUp() override {
    SkeletonRendering::SetUp();
    if (HasFatalFailure()) return;
    RenderSystem::Of(scene).Attachments().SetProvider(
        [this](std::string_view) { return renderer->Textures().WhitePixel(); });
  }
  std::shared_ptr<const SkeletonData> Parse(const char* text) {
    auto parsed = SkeletonData::Parse(text, "test.json", error);
    EXPECT_TRUE(parsed) << error;
    return parsed;
  }
  // A figure of `figureData` at `at`, returned with its renderer.
  SkeletonRenderer& Figure(const char* name, const std::shared_ptr<const SkeletonData>& figureData,
                           Vec3 at = {}) {
    GameObject* o = scene.CreateObject(name);
    o->GetTransform().SetPosition(at);
    auto* body = o->AddComponent<SkeletonRenderer>();
    o->AddComponent<SkeletonAnimation>(figureData);
    return *body;
  }
  // One frame drawn, then the pixel under the world point (x, y) on the plane z = 0.
  Rgba8 PixelAt(float x, float y) {
    RenderFrames(1);
    return At(x, y);
  }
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

TEST_F(SkeletonRendererDrawn, ASilhouetteIsAsStrongWherePartsOverlapAsElsewhere) {
  auto data = Parse(kLimb);
  ASSERT_TRUE(data);
  SkeletonRenderer& body = Figure("fighter", data);
  // Our own rasteriser and SDL's renderer alike.
  for (HeadlessRaster raster : {HeadlessRaster::Builtin, HeadlessRaster::Sdl}) {
    SCOPED_TRACE(static_cast<int>(raster));
    renderer.reset();
    window = Window::OpenHeadless(160, 90, &error, raster);
    ASSERT_TRUE(window) << error;
    renderer = std::make_unique<Renderer>(*window);
    body.Silhouette = {0, 1, 1, 0.5f};
    const Rgba8 upperOnly = PixelAt(-0.25f, 0.5f), overlap = PixelAt(0.25f, 0.5f),
                lowerOnly = PixelAt(0.75f, 0.5f);
    // Grey parts tinted cyan over grey at half strength: red halves once.
    EXPECT_NEAR(upperOnly.R, 0x40, 3) << "the outline shows";
    EXPECT_NEAR(overlap.R, upperOnly.R, 2) << "once, not twice, where the parts overlap";
    EXPECT_NEAR(lowerOnly.R, upperOnly.R, 2);
    // Off the figure nothing of the layer shows.
    body.Silhouette.a = 0;
    const Rgba8 beside = PixelAt(3, 0.5f);
    body.Silhouette.a = 0.5f;
    EXPECT_EQ(PixelAt(3, 0.5f).G, beside.G);
  }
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
