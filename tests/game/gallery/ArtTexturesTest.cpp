#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/camera/PerspectiveCamera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/render/TextureStore.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/art/ArtTextures.h"
#include "game/art/ScenePainter.h"
#include "game/gallery/GalleryAssets.h"

namespace torvik {
namespace {

class ArtTexturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(_assets.Load(error)) << error;
    _window = eng::Window::OpenHeadless(320, 180, &error);
    ASSERT_TRUE(_window) << error;
    _renderer = std::make_unique<eng::Renderer>(*_window);
  }

  eng::TextureStore& Store() { return _renderer->Textures(); }
  // A fighter in skin 05 at x = -1 and a kid in `kidSkin` at x = 1.
  std::pair<eng::GameObject*, eng::GameObject*> SpawnFighterAndKid(eng::Scene& scene, int kidSkin) {
    return {
        _assets.SpawnFighter(scene, GalleryBody::Fighter, FighterLook{5, false, 0}, {-1, 0, 0}),
        _assets.SpawnFighter(scene, GalleryBody::Kid, FighterLook{kidSkin, false, 0}, {1, 0, 0})};
  }
  void DrawFrame(eng::Scene& scene) {
    scene.Tick();
    _renderer->BeginFrame(eng::Color::Black());
    _renderer->Render(scene, eng::PerspectiveCamera{});
    _renderer->EndFrame();
  }
  int WidthOf(eng::TextureId id) { return Store().Get(id) ? Store().Get(id)->Width : -1; }

  GalleryAssets _assets;
  std::unique_ptr<eng::Window> _window;
  std::unique_ptr<eng::Renderer> _renderer;
};

TEST_F(ArtTexturesTest, BakesEachNameOnceAndServesTheSameTextureAfterwards) {
  ArtTextures art(Store(), _assets.Art(), 60.0);
  const eng::TextureId head = art.Get("Torvik_07_dau");
  ASSERT_NE(head, eng::kNoTexture);
  EXPECT_EQ(art.Get("Torvik_07_dau"), head);
  EXPECT_EQ(art.BakeCount(), 1u);
  // Baked at the asked scale: the head's box is 0.74 units wide.
  EXPECT_EQ(WidthOf(head), static_cast<int>(std::ceil(0.74 * 60.0)));
  EXPECT_EQ(Store().Find("Torvik_07_dau"), head);

  const eng::TextureId glow = art.Get("fx_glow");
  const eng::TextureId spark = art.Get("fx_spark");
  const eng::TextureId stick = art.Get("weapon_02");
  for (eng::TextureId id : {glow, spark, stick}) EXPECT_NE(id, eng::kNoTexture);
  EXPECT_NE(glow, spark);
  EXPECT_EQ(art.BakeCount(), 4u);
  EXPECT_EQ(art.TextureCount(), 4u);
}

TEST_F(ArtTexturesTest, ASceneOfFightersAsksForEachPictureOnceHoweverOftenItIsDrawn) {
  ArtTextures art(Store(), _assets.Art(), ArtTextures::PixelsPerUnitFor(180));
  eng::Scene scene;
  art.Provide(scene);
  for (int i = 0; i < 3; ++i)
    _assets.SpawnFighter(scene, GalleryBody::Fighter, FighterLook{5, false, 0}, {float(i), 0, 0});
  _assets.SpawnFighter(scene, GalleryBody::Kid, FighterLook{5, false, 2}, {-1, 0, 0});
  eng::PerspectiveCamera camera;
  for (int frame = 0; frame < 3; ++frame) {
    scene.Tick();
    _renderer->BeginFrame(eng::Color::Black());
    _renderer->Render(scene, camera);
    _renderer->EndFrame();
  }
  // Skin 05: head, body, two upper arms and two forearms, one thigh and one shin picture for both
  // legs, and the kid's stick.
  EXPECT_EQ(art.BakeCount(), 9u);
  EXPECT_EQ(eng::RenderSystem::Of(scene).Attachments().ProviderCalls(), 9u);
}

TEST_F(ArtTexturesTest, NamesWithoutAPictureGiveNoTextureAndAreNotBakedAgain) {
  ArtTextures art(Store(), _assets.Art(), 60.0);
  const size_t before = Store().Count();
  for (const char* name : {"", "nonsense", "Torvik_31_dau", "Torvik_7_dau", "Torvik_01_tail",
                           "weapon_04", "fx_nothing", "Torvik_monkey_duoitoc"}) {
    EXPECT_EQ(art.Get(name), eng::kNoTexture) << name;
    EXPECT_EQ(art.Get(name), eng::kNoTexture) << name;
  }
  // A hair tail of a skin with none is a known, empty picture: no texture to draw either.
  EXPECT_EQ(art.Get("Torvik_01_duoitoc"), eng::kNoTexture);
  EXPECT_NE(art.Get("Torvik_04_duoitoc"), eng::kNoTexture);
  EXPECT_EQ(Store().Count(), before + 1);
  EXPECT_EQ(art.TextureCount(), 1u);
}

TEST_F(ArtTexturesTest, ANewScaleRebakesUnderTheSameIdsOnlyWhenItMovedEnough) {
  EXPECT_DOUBLE_EQ(ArtTextures::PixelsPerUnitFor(720), 120.0);
  EXPECT_DOUBLE_EQ(ArtTextures::PixelsPerUnitFor(1080), 180.0);
  EXPECT_DOUBLE_EQ(ArtTextures::PixelsPerUnitFor(0), ArtTextures::kMinPixelsPerUnit);

  ArtTextures art(Store(), _assets.Art(), 120.0);
  const eng::TextureId body = art.Get("Torvik_02_than");
  EXPECT_EQ(art.Get("nonsense"), eng::kNoTexture);
  const int width = WidthOf(body);
  EXPECT_FALSE(art.FitOutputHeight(740));  // 123 px a unit: close enough
  EXPECT_EQ(art.BakeCount(), 1u);
  EXPECT_TRUE(art.FitOutputHeight(1080));
  EXPECT_EQ(art.Get("Torvik_02_than"), body);
  EXPECT_EQ(WidthOf(body), static_cast<int>(std::ceil(0.62 * 180.0)));
  EXPECT_GT(WidthOf(body), width);
  EXPECT_EQ(art.Get("nonsense"), eng::kNoTexture);
  EXPECT_EQ(art.BakeCount(), 2u);
}

// Scenery is baked at the size the camera at rest draws it, one texel a pixel; a stage's layers
// come together, a new camera rebakes them under their ids, and the fighters keep their scale.
TEST_F(ArtTexturesTest, SceneryIsBakedForTheCameraThatShowsIt) {
  ArtTextures art(Store(), _assets.Art(), 120.0);
  eng::PerspectiveCamera camera;
  camera.Position = {3, 1.1f, -10};
  camera.FieldOfView = 32;
  EXPECT_TRUE(art.FitSceneryCamera(camera, 1280, 720));
  EXPECT_FALSE(art.FitSceneryCamera(camera, 1280, 720)) << "the same camera bakes nothing";
  camera.SetViewport(1280, 720);
  const ScenePicture* sky = ScenePainter::Find("bg_bamboo_sky");
  ASSERT_NE(sky, nullptr);
  auto drawnWidth = [&](const ScenePicture& p) {
    return p.Width * camera.PixelsPerUnitAt(static_cast<float>(p.Depth));
  };
  const eng::TextureId skyId = art.Get("bg_bamboo_sky");
  ASSERT_NE(skyId, eng::kNoTexture);
  EXPECT_NEAR(WidthOf(skyId), drawnWidth(*sky), 1.0);
  const std::uint64_t bakes = art.BakeCount();
  EXPECT_GT(bakes, 5u) << "the stage's other layers came with the sky";
  const eng::TextureId far = Store().Find("bg_bamboo_far");
  EXPECT_NE(far, eng::kNoTexture);
  EXPECT_EQ(art.Get("bg_bamboo_far"), far);
  EXPECT_EQ(art.BakeCount(), bakes);
  EXPECT_EQ(Store().Find("bg_mask_1"), eng::kNoTexture) << "a big boss's sky waits for the boss";

  const eng::TextureId head = art.Get("Torvik_07_dau");
  const int headWidth = WidthOf(head);
  camera.FieldOfView = 36;  // the bosses' arena
  EXPECT_TRUE(art.FitSceneryCamera(camera, 1280, 720));
  camera.SetViewport(1280, 720);
  EXPECT_EQ(art.Get("bg_bamboo_sky"), skyId);
  EXPECT_NEAR(WidthOf(skyId), drawnWidth(*sky), 1.0);
  EXPECT_EQ(WidthOf(head), headWidth);
}

// Our rasteriser's store keeps scenery painted straight into its own buffer: the pixels are
// those of the straight bake premultiplied, and the store holds no spare room beside them.
TEST_F(ArtTexturesTest, SceneryIsKeptAsPaintedInOneCopy) {
  ArtTextures art(Store(), _assets.Art(), 40.0);
  const eng::TextureId sky = art.Get("bg_bamboo_sky");
  ASSERT_NE(sky, eng::kNoTexture);
  const eng::TextureInfo* kept = Store().Get(sky);
  ASSERT_NE(kept, nullptr);
  BakedImage straight;
  std::string error;
  ASSERT_TRUE(ScenePainter::Bake("bg_bamboo_sky", 40.0, straight, error)) << error;
  const eng::TextureId reference =
      Store().Create("reference", straight.Width, straight.Height,
                     reinterpret_cast<const uint8_t*>(straight.Rgba.data()));
  ASSERT_NE(reference, eng::kNoTexture);
  kept = Store().Get(sky);
  EXPECT_EQ(kept->Width, straight.Width);
  EXPECT_EQ(kept->Height, straight.Height);
  EXPECT_TRUE(kept->Pixels == Store().Get(reference)->Pixels) << "the same pixels";
  EXPECT_EQ(kept->Pixels.capacity(), kept->Pixels.size());
  EXPECT_TRUE(kept->HasRuns());
}

// The bodies of skins not kept are let go, their heads (held by pages) are not, and whatever
// still draws one asks again and gets it baked anew: on the fighter's map and on the kid's.
TEST_F(ArtTexturesTest, SkinsNotKeptAreReleasedHeadsExceptedAndBakeAgainWhenDrawn) {
  ArtTextures art(Store(), _assets.Art(), 120.0);
  eng::Scene scene;
  art.Provide(scene);
  const auto [fighter, kid] = SpawnFighterAndKid(scene, 6);
  auto* kidRenderer = kid->GetComponent<eng::SkeletonRenderer>();
  art.FitBody(*kidRenderer, kid->GetComponent<eng::SkeletonAnimation>()->GetSkeleton().Data());
  DrawFrame(scene);
  const eng::TextureId browsedHead = art.Get("Torvik_07_dau");
  const eng::TextureId browsedBody = art.Get("Torvik_07_than");
  const eng::TextureId stick = art.Get("weapon_02");
  for (eng::TextureId id : {browsedHead, browsedBody, stick}) ASSERT_NE(id, eng::kNoTexture);
  std::vector<int> shown = art.SkinsShownIn(scene);
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<int>{5, 6}));

  const size_t textures = Store().Count();
  EXPECT_EQ(art.ReleaseSkinsExcept(shown), 1u) << "skin 07's body";
  EXPECT_EQ(Store().Count(), textures - 1);
  EXPECT_EQ(Store().Find("Torvik_07_than"), eng::kNoTexture);
  EXPECT_EQ(art.Get("Torvik_07_dau"), browsedHead);
  EXPECT_EQ(art.Get("weapon_02"), stick);
  EXPECT_EQ(art.ReleaseSkinsExcept(shown), 0u);

  fighter->SetActive(false);
  kid->SetActive(false);
  EXPECT_TRUE(art.SkinsShownIn(scene).empty());
  const size_t bodies = art.TextureCount() - 4;  // three heads and the stick stay
  EXPECT_EQ(art.ReleaseSkinsExcept({}), bodies);
  EXPECT_EQ(art.TextureCount(), 4u);
  fighter->SetActive(true);
  kid->SetActive(true);
  const uint64_t bakes = art.BakeCount();
  const uint64_t asked = eng::RenderSystem::Of(scene).Attachments().ProviderCalls();
  DrawFrame(scene);
  EXPECT_EQ(art.BakeCount(), bakes + bodies) << "every body drawn again baked anew";
  EXPECT_GT(eng::RenderSystem::Of(scene).Attachments().ProviderCalls(), asked);
  EXPECT_EQ(art.TextureCount(), 4u + bodies);
}

TEST_F(ArtTexturesTest, SizesOfEachPartAreReadFromTheSkeleton) {
  const ArtTextures::PartScales fighter =
      ArtTextures::ScalesOf(*_assets.Skeleton(GalleryBody::Fighter), _assets.Art());
  for (double s : fighter) EXPECT_NEAR(s, 1.0, 1e-4);
  const ArtTextures::PartScales kid =
      ArtTextures::ScalesOf(*_assets.Skeleton(GalleryBody::Kid), _assets.Art());
  // The kid's head is large for its body, its legs short: every part has a size of its own.
  const std::pair<PartKind, double> expected[] = {
      {PartKind::Head, 0.82},   {PartKind::Body, 0.62},     {PartKind::Arm, 0.58},
      {PartKind::Leg, 0.56},    {PartKind::HairTail, 0.82}, {PartKind::Tail, 0.62},
      {PartKind::Weapon, 0.58}, {PartKind::Effect, 1.0},    {PartKind::Forearm, 0.58},
      {PartKind::Shin, 0.56}};
  for (const auto& [kind, scale] : expected)
    EXPECT_NEAR(kid[static_cast<size_t>(kind)], scale, 2e-3) << static_cast<int>(kind);
}

TEST_F(ArtTexturesTest, TheKidDrawsPicturesBakedAtItsOwnSizeUnderTheNamesTheGameSets) {
  ArtTextures art(Store(), _assets.Art(), 120.0);
  eng::Scene scene;
  art.Provide(scene);
  const auto [fighter, kid] = SpawnFighterAndKid(scene, 5);
  eng::GameObject* kid2 =
      _assets.SpawnFighter(scene, GalleryBody::Kid, FighterLook{6, false, 0}, {2, 0, 0});
  auto fit = [&](eng::GameObject* o) {
    auto* r = o->GetComponent<eng::SkeletonRenderer>();
    art.FitBody(*r, o->GetComponent<eng::SkeletonAnimation>()->GetSkeleton().Data());
    return r;
  };
  eng::SkeletonRenderer* fighterRenderer = fit(fighter);
  eng::SkeletonRenderer* kidRenderer = fit(kid);
  EXPECT_EQ(fighterRenderer->Attachments, nullptr);  // the scene's pictures fit the fighter
  ASSERT_NE(kidRenderer->Attachments, nullptr);
  EXPECT_EQ(fit(kid2)->Attachments, kidRenderer->Attachments);  // one map per body size
  eng::Skeleton& kidSkeleton = kid->GetComponent<eng::SkeletonAnimation>()->GetSkeleton();
  EXPECT_EQ(kidSkeleton.VisibleAttachmentName(kidSkeleton.FindSlot("dau")), "Torvik_05_dau");

  DrawFrame(scene);
  const eng::TextureId fighterHead = art.Get("Torvik_05_dau");
  const eng::TextureId kidHead =
      kidRenderer->Attachments->Resolve(eng::NameTable::Intern("Torvik_05_dau"), "Torvik_05_dau");
  ASSERT_NE(kidHead, eng::kNoTexture);
  EXPECT_NE(kidHead, fighterHead);
  EXPECT_EQ(WidthOf(fighterHead), static_cast<int>(std::ceil(0.74 * 120.0)));
  EXPECT_EQ(WidthOf(kidHead), static_cast<int>(std::ceil(0.74 * 120.0 * 0.82)));
  const eng::TextureId kidLeg =
      kidRenderer->Attachments->Resolve(eng::NameTable::Intern("Torvik_05_ctr"), "Torvik_05_ctr");
  EXPECT_EQ(WidthOf(kidLeg), static_cast<int>(std::ceil(0.40 * 120.0 * 0.56)));
  // Skin 05 on the fighter and on the kid, skin 06 on the kid: eight pictures each.
  EXPECT_EQ(art.TextureCount(), 24u);
  const uint64_t bakes = art.BakeCount();

  // A new output size rebakes the kid's pictures too, under the same ids.
  EXPECT_TRUE(art.SetPixelsPerUnit(180.0));
  EXPECT_EQ(art.BakeCount(), bakes * 2);
  EXPECT_EQ(
      kidRenderer->Attachments->Resolve(eng::NameTable::Intern("Torvik_05_dau"), "Torvik_05_dau"),
      kidHead);
  EXPECT_EQ(WidthOf(kidHead), static_cast<int>(std::ceil(0.74 * 180.0 * 0.82)));
  EXPECT_EQ(WidthOf(fighterHead), static_cast<int>(std::ceil(0.74 * 180.0)));
}

}  // namespace
}  // namespace torvik
