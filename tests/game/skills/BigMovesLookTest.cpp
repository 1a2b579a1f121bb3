// What the big moves look like: the fight rendered headless through the renderer with the baked
// art, at the moments players remember. Writes PNGs to $TORVIK_SHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "../GameHarness.h"
#include "engine/camera/CameraController.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"
#include "game/art/ArtTextures.h"
#include "game/art/FighterArt.h"
#include "game/art/SkinTable.h"
#include "game/core/EffectManager.h"
#include "game/core/GameController.h"
#include "game/core/GamePool.h"
#include "game/core/GameReferences.h"
#include "game/fighters/CharacterHp.h"
#include "game/fighters/Enemy.h"
#include "game/fighters/PlayerController.h"
#include "game/skills/FireOrb.h"
#include "game/skills/UltimateS2.h"

namespace torvik::testing {
namespace {

constexpr int kWidth = 960, kHeight = 540;

// A headless surface, the renderer and the art; textures are looked up while the game boots.
class Stage {
 public:
  // When no headless surface can be opened, the constructor returns early: error says why and the
  // other pointers stay null. Each test therefore checks window and skips before it uses the
  // stage.
  Stage() {
    window = eng::Window::OpenHeadless(kWidth, kHeight, &error);
    if (!window) return;
    renderer = std::make_unique<eng::Renderer>(*window);
    art = std::make_unique<FighterArt>(SkinTable::Default());
    textures = std::make_unique<ArtTextures>(renderer->Textures(), *art,
                                             ArtTextures::PixelsPerUnitFor(kHeight));
    ArtTextures* t = textures.get();
    // The hook is static and holds a bare pointer into this object. The tests build the Stage
    // before the harness, so the hook is set when the game boots and outlives the harness, which
    // is destroyed first.
    EffectManager::TextureLookup = [t](std::string_view name) { return t->Get(name); };
  }
  ~Stage() { EffectManager::TextureLookup = nullptr; }

  // Renders even when no directory is set, because At reads back what was last drawn. Call Shoot
  // first, then At.
  void Shoot(GameHarness& h, const char* name) {
    textures->Provide(h.Scene());
    renderer->BeginFrame(eng::Color::Hex(0x2A3B55));
    renderer->Render(h.Scene(), h.World().Camera->Camera());
    if (const char* dir = std::getenv("TORVIK_SHOT_DIR"))
      window->SavePng(std::string(dir) + "/" + name + ".png");
  }
  // Projects a world point through the current camera and drops the fraction to get a pixel. The
  // point has to lie inside the view.
  eng::Rgba8 At(GameHarness& h, eng::Vec3 world) {
    auto p = h.World().Camera->Camera().WorldToScreen(world);
    return window->ReadPixel(static_cast<int>(p.Pixel.x), static_cast<int>(p.Pixel.y));
  }

  std::string error;
  // Members are destroyed in reverse order, so textures goes before the art and renderer it was
  // built from, and the window goes last.
  std::unique_ptr<eng::Window> window;
  std::unique_ptr<eng::Renderer> renderer;
  std::unique_ptr<FighterArt> art;
  std::unique_ptr<ArtTextures> textures;
};

GameBootOptions Boot(int enemies) {
  GameBootOptions o;
  o.EnemyCount = enemies;
  o.Fighter = 1;
  o.ViewportWidth = kWidth;
  o.ViewportHeight = kHeight;
  return o;
}

// Needs a boot with at least three enemies. They end up at (0.5, -0.3), (2, 0) and (3.5, 0.3), to
// the right of the player at x = -3 and facing them.
void Line(GameHarness& h) {
  h.Tick();
  h.Player().SetPosition({-3, 0, 0});
  h.Player().SetFacingRight();
  for (std::size_t i = 0; i < 3; ++i) {
    Enemy& e = h.EnemyAt(i);
    e.SetPosition({0.5f + 1.5f * static_cast<float>(i), -0.3f + 0.3f * static_cast<float>(i), 0});
    e.CharacterHp->MaxHp = e.CharacterHp->CurHp = 5000;
  }
  h.Tick();
}

TEST(BigMovesLook, EnergyWaveIsABrightBeamOverADarkenedScreen) {
  Stage stage;
  if (!stage.window) GTEST_SKIP() << stage.error;
  GameHarness h(Boot(3));
  Line(h);
  auto& p = h.Player();
  p.UpdateUltimateData(EUltimate::SurjaBlue);
  stage.Shoot(h, "before_wave");
  eng::Vec3 sky{4, 3.2f, 0};
  eng::Rgba8 skyBefore = stage.At(h, sky);
  p.CharacterHp->CurKi = 100;
  h.Press("Ultimate");
  h.RunSeconds(1.1);
  ASSERT_EQ(p.characterState, CharacterState::Ulitimate);
  stage.Shoot(h, "energy_wave");
  eng::Rgba8 beam = stage.At(h, p.GetTransform().Position() + eng::Vec3{3.5f, 1.1f, 0});
  EXPECT_GT(beam.B, 200) << "the beam's core is bright";
  EXPECT_GT(beam.G, 150);
  // The same world point is read before and during the move, and its channel sum must fall below
  // half. If only the clear colour showed there, 42 + 59 + 85 = 186 would have to drop under 93.
  eng::Rgba8 skyDuring = stage.At(h, sky);
  EXPECT_LT(skyDuring.R + skyDuring.G + skyDuring.B, (skyBefore.R + skyBefore.G + skyBefore.B) / 2)
      << "the screen darkens behind the ultimate";
}

TEST(BigMovesLook, ChargeAuraAndFullKiAura) {
  Stage stage;
  if (!stage.window) GTEST_SKIP() << stage.error;
  GameHarness h(Boot(3));
  Line(h);
  auto& p = h.Player();
  p.CharacterHp->CurKi = 30;
  h.Hold("Gong");
  h.RunSeconds(0.8);
  stage.Shoot(h, "charge_aura");
  eng::Rgba8 half = stage.At(h, p.GetTransform().Position() + eng::Vec3{-0.75f, 1.2f, 0});
  // Gong is still held, so charging carries the bar from just short of full to full within the 0.3
  // s.
  p.CharacterHp->CurKi = 99.9f;
  h.RunSeconds(0.3);
  ASSERT_TRUE(p.EffectSuper->IsActiveSelf());
  stage.Shoot(h, "full_ki_aura");
  eng::Rgba8 full = stage.At(h, p.GetTransform().Position() + eng::Vec3{-0.75f, 1.2f, 0});
  // Red and green together make gold, so blue is left out of the comparison.
  EXPECT_GT(full.R + full.G, half.R + half.G) << "the full-ki aura burns brighter and gold";
}

TEST(BigMovesLook, FireOrbAndBulletStorm) {
  Stage stage;
  if (!stage.window) GTEST_SKIP() << stage.error;
  GameHarness h(Boot(3));
  Line(h);
  auto& p = h.Player();
  p.UpdateUltimateData(EUltimate::FireRed);
  p.CharacterHp->CurKi = 100;
  h.Press("Ultimate");
  h.RunSeconds(1.35);
  stage.Shoot(h, "fire_orb");
  // The storm is spawned straight from the pool and started by hand, so it needs neither ki nor a
  // key press.
  eng::GameObject* storm = GamePool::ObjPool->Spawn(
      *GameReferences::Instance->FindSkill("BulletStorm2"), p.GetTransform().Position());
  storm->GetComponent<UltimateS2>()->StartSkill(&p);
  h.RunSeconds(0.2);
  stage.Shoot(h, "bullet_storm");
  SUCCEED();
}

}  // namespace
}  // namespace torvik::testing
