/*
 * Turns the boss catalog into object templates for the pool. Build loads the catalog and the
 * shared effects skeleton, prepares the projectile and effect templates, then makes one template
 * per catalog entry from its skeleton and tree. The templates hold builder functions that run
 * later, when an object is made, and several of them point back into this BossTemplates. It must
 * therefore stay at the same address and outlive the objects built from it.
 */
#include "game/bosses/BossTemplates.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonLoader.h"
#include "engine/bt/TreeLoader.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/bosses/BaseBigBossBullet.h"
#include "game/bosses/BigBossAnimController.h"
#include "game/bosses/BigBossBrain.h"
#include "game/bosses/BossHp.h"
#include "game/bosses/BossKradd.h"
#include "game/bosses/BossMonkey.h"
#include "game/bosses/BossMonkeyBulletAnim.h"
#include "game/bosses/BossMonkeyBulletExposive.h"
#include "game/bosses/BossPudra.h"
#include "game/bosses/BossSkith.h"
#include "game/bosses/BossSkithBullet.h"
#include "game/bosses/BossTorvik.h"
#include "game/bosses/GroupLightningBoltScript.h"
#include "game/bosses/LightningBolt.h"
#include "game/core/EffectManager.h"
#include "game/core/GameConfig.h"

namespace torvik {

namespace {

// Boss projectiles fly on a layer of their own: they touch the player by their own casts and
// push nobody.
constexpr int kBulletLayer = 13;

// Hangs a child with its own animation and renderer under the parent. The skeleton data is shared
// between figures; the returned component belongs to the new child.
eng::SkeletonAnimation* Figure(eng::GameObject& parent, const char* name,
                               std::shared_ptr<const eng::SkeletonData> data, bool isAdditive) {
  eng::GameObject* o = parent.GetScene().CreateObject(name, &parent);
  auto* a = o->AddComponent<eng::SkeletonAnimation>(std::move(data));
  o->AddComponent<eng::SkeletonRenderer>()->IsAdditive = isAdditive;
  return a;
}

void Shadow(eng::GameObject& root, eng::Vec2 size) {
  eng::GameObject* o = root.GetScene().CreateObject("Shadow", &root);
  o->GetTransform().SetLocalPosition({0, 0.02f, 0.02f});
  auto* s = o->AddComponent<eng::SpriteRenderer>();
  s->Size = size;
  s->Tint = eng::Color(0, 0, 0, 0.5f);
  // The lookup may not be installed, in which case the sprite is left without a texture.
  if (EffectManager::TextureLookup) s->Texture = EffectManager::TextureLookup("fx_glow");
}

BaseBigBoss* AddBoss(eng::GameObject& root, BigBossClass c) {
  switch (c) {
    case BigBossClass::BossMonkey:
      return root.AddComponent<BossMonkey>();
    case BigBossClass::BossPudra:
      return root.AddComponent<BossPudra>();
    case BigBossClass::BossKradd:
      return root.AddComponent<BossKradd>();
    case BigBossClass::BossSkith:
      return root.AddComponent<BossSkith>();
    case BigBossClass::BossTorvik:
      return root.AddComponent<BossTorvik>();
  }
  // Reached just for a value outside the enum's cases, so the caller gets a boss in any event.
  return root.AddComponent<BossSkith>();
}

}  // namespace

// The type is used as an index, so the catalog must list its bosses in the order of BigBossType. A
// negative value turns into a huge index and gives null like any other out of range. The pointer
// leads into the vector and is good until the next Build.
const eng::ObjectTemplate* BossTemplates::Of(BigBossType type) const {
  const auto i = static_cast<std::size_t>(type);
  return i < BigBossPrefabs.size() ? &BigBossPrefabs[i] : nullptr;
}

bool BossTemplates::Build(const std::string& dataDir, eng::TreeLoader& loader,
                          eng::SkeletonLoader& skeletons, std::string& error) {
  std::vector<std::string> errors;
  if (!Catalog.LoadFile(BigBossCatalog::DefaultFile(dataDir), errors)) {
    // Relies on a failed load having reported at least one error.
    error = errors.front();
    return false;
  }
  BulletSkeleton = skeletons.Load(dataDir + "/anim/boss_fx.json", error);
  if (!BulletSkeleton) return false;
  // Has to follow the skeleton load, because the builders copy the BulletSkeleton pointer as it is
  // now.
  BuildBullets();
  BigBossPrefabs.clear();
  BigBossPrefabs.reserve(Catalog.Bosses().size());
  for (const BigBossInfor& b : Catalog.Bosses()) {
    // A boss on a fighter's skeleton shares the one the fighters loaded.
    auto skeleton = skeletons.Load(dataDir + "/" + b.Skeleton, error);
    // A failure here or at the tree stops the build with the templates of the earlier bosses still
    // in the list.
    if (!skeleton) return false;
    auto tree = loader.LoadFile(dataDir + "/" + b.Tree);
    if (!tree.IsOk()) {
      error = tree.Error;
      return false;
    }
    BigBossPrefabs.push_back(BossTemplate(b, std::move(skeleton), tree.Asset));
  }
  return true;
}

void BossTemplates::BuildBullets() {
  // A local copy for the builders to capture, so each shares ownership of the skeleton.
  auto skeleton = BulletSkeleton;
  Explosion = EffectManager::GlowTemplate("BigBossExplosion", "hz_bigball_blast",
                                          eng::Color::Hex(0xFFE2B0), 7.5f);
  LightningFlash =
      EffectManager::GlowTemplate("LightningFlash", "fx_glow", eng::Color::Hex(0xB89CFF), 2.6f);

  BoulderBurst.Name = "BossMonkeyBurst";
  BoulderBurst.Build = [skeleton](eng::GameObject& root) {
    auto* burst = root.AddComponent<BossMonkeyBulletExposive>();
    burst->figure = Figure(root, "Burst", skeleton, true);
  };

  Boulder.Name = "BossMonkeyBullet";
  Boulder.Build = [skeleton, this](eng::GameObject& root) {
    auto* bullet = root.AddComponent<BaseBigBossBullet>();
    // The burst is referred to by address, so it is the member's template that gets used, as set
    // up above.
    bullet->explosivePrefab = &BoulderBurst;
    bullet->Box = root.AddComponent<eng::BoxCollider2D>(eng::Vec2{1.f, 1.f}, eng::Vec2{0, 0}, true);
    bullet->PlayerFilter =
        eng::ContactFilter2D::ForLayers(eng::LayerMask::Of({GameConfig::PlayerLayer}));
    auto* look = root.AddComponent<BossMonkeyBulletAnim>();
    look->Figure = Figure(root, "Boulder", skeleton, false);
    // A boulder the ape can hurl: larger than a fighter's head.
    look->Figure->GetGameObject().GetTransform().SetLocalScale({1.5f, 1.5f, 1});
    // Set last so that the figure's child object gets the layer too.
    root.SetLayerRecursive(kBulletLayer);
  };

  Claw.Name = "BossSkithBullet";
  Claw.Build = [skeleton](eng::GameObject& root) {
    auto* claw = root.AddComponent<BossSkithBullet>();
    eng::GameObject* ground = root.GetScene().CreateObject("SkithGroundFx", &root);
    ground->GetTransform().SetLocalPosition({0, -0.4f, 0.01f});
    claw->FigureGroundFx = Figure(*ground, "Crack", skeleton, true);
    claw->SkithGroundFx = ground;
    claw->Figure = Figure(root, "Claw", skeleton, false);
    // Hidden until RunAttackAnim shows it.
    ground->SetActive(false);
    root.SetLayerRecursive(kBulletLayer);
  };

  Lightning.Name = "GroupLightningBolt";
  Lightning.Build = [this](eng::GameObject& root) {
    eng::GameObject* box = root.GetScene().CreateObject("Container", &root);
    LightningBolt::Build(*root.GetScene().CreateObject("Bolt", box));
    auto* group = root.AddComponent<GroupLightningBoltScript>();
    group->Container = &box->GetTransform();
    group->EfEndPoint = &LightningFlash;
    root.SetLayerRecursive(kBulletLayer);
  };
}

eng::ObjectTemplate BossTemplates::BossTemplate(const BigBossInfor& b,
                                                std::shared_ptr<const eng::SkeletonData> skeleton,
                                                std::shared_ptr<const eng::TreeAsset> tree) const {
  eng::ObjectTemplate t;
  t.Name = "BigBoss_" + b.Name;
  // The entry, skeleton and tree are captured by value, so the builder does not depend on the
  // catalog staying unchanged. The aura is copied at this moment too: one assigned to Aura after
  // Build does not reach these bosses.
  t.Build = [this, b, skeleton, tree, aura = Aura](eng::GameObject& root) {
    eng::Scene& scene = root.GetScene();
    root.AddComponent<eng::Rigidbody2D>();
    // Raised by half its height so that it stands on the root's origin: a body 3 high is centred
    // at 1.5 and spans 0 to 3.
    root.AddComponent<eng::BoxCollider2D>(b.Body, eng::Vec2{0, b.Body.y * 0.5f}, false);
    // The parts the boss takes when it is created come first.
    auto* ac = root.AddComponent<BigBossAnimController>();
    ac->Hit = b.Hit;
    ac->Idle = b.Idle;
    ac->Precast = b.Precast;
    ac->PrecastDelay = b.PrecastDelay;
    ac->SkillCastLoop = b.SkillCastLoop;
    ac->Walk = b.Walk;
    auto* hp = root.AddComponent<BossHp>();
    hp->MaxHp = hp->CurHp = b.MaxHp;
    hp->MaxKi = b.MaxKi;
    // The same half that BossHp gives itself each time it is enabled.
    hp->CurKi = b.MaxKi * 0.5f;
    Shadow(root, {b.Body.x * 1.5f, 0.5f});
    eng::GameObject* visual = scene.CreateObject("Root", &root);
    eng::SkeletonAnimation* figure = Figure(*visual, "Anim", skeleton, false);
    // The scale goes on the figure alone; the launch point and attack box hang from the unscaled
    // parent.
    figure->GetGameObject().GetTransform().SetLocalScale({b.Scale, b.Scale, 1});
    ac->Figure = figure;
    // BossMonkey takes the eyes up just when they are bound, so an entry that names none has no
    // gaze.
    if (!b.Eyes.empty()) figure->Eyes().Bind(figure->GetSkeleton(), b.Eyes, 0.05f);
    eng::GameObject* launch = scene.CreateObject("AttackTransform", visual);
    launch->GetTransform().SetLocalPosition({b.AttackPoint.x, b.AttackPoint.y, 0});
    BaseBigBoss* boss = AddBoss(root, b.Class);
    boss->Type = b.Type;
    boss->DisplayName = b.Name;
    boss->Avatar = b.Avatar;
    boss->IdleDuration = b.IdleDuration;
    boss->Reach = b.Reach;
    boss->HalfWidth = b.Body.x;
    boss->MoveOnUltimate = b.MoveOnUltimate;
    boss->Root = &visual->GetTransform();
    boss->AttackTransform = &launch->GetTransform();
    boss->ExlosiveEffect = &Explosion;
    boss->SmallExlosiveEffect = &BoulderBurst;
    // A kind outside these cases sets no bullet here, and SpawnBigBoss warms the pool just for a
    // boss that has one.
    switch (b.Bullet) {
      case BigBossBulletKind::Boulder:
        boss->BulletPrefab = &Boulder;
        break;
      case BigBossBulletKind::Claw:
        boss->BulletPrefab = &Claw;
        break;
      case BigBossBulletKind::Lightning:
        boss->BulletPrefab = &Lightning;
        break;
    }
    // Bosses in a fighter's look strike with their body, so they alone get an attack box, and an
    // aura if one was loaded.
    if (auto* fighter = dynamic_cast<FighterLookBoss*>(boss)) {
      if (aura) {
        eng::SkeletonAnimation* fx = Figure(figure->GetGameObject(), "AuraEf", aura, true);
        fx->GetGameObject().GetTransform().SetLocalPosition({0, 0, 0.001f});
        fx->GetState().SetAnimation("boss_aura", true);
        // Behind the body, as a glow it stands in rather than a veil over it.
        fx->GetGameObject().GetComponent<eng::SkeletonRenderer>()->SortingOffset = 0.02f;
      }
      eng::GameObject* box = scene.CreateObject("AttackBox", visual);
      // Scaled by hand, since the parent is not. At scale 2 the box is 3.2 by 1.8, centred at 1.6
      // and 2, so it reaches from the boss's middle to 3.2 in front.
      fighter->attackBox =
          box->AddComponent<eng::BoxCollider2D>(eng::Vec2{1.6f * b.Scale, 0.9f * b.Scale},
                                                eng::Vec2{0.8f * b.Scale, 1.0f * b.Scale}, true);
      // Limits the strike's cast to the player's layer.
      fighter->boxContactFilter2D =
          eng::ContactFilter2D::ForLayers(eng::LayerMask::Of({GameConfig::PlayerLayer}));
    }
    // Added after the boss and its parts, so they are all in place when the brain arrives.
    root.AddComponent<BigBossBrain>(tree);
    // Comes last to cover the children made above; a child added below this line would keep its
    // own layer.
    root.SetLayerRecursive(GameConfig::EnemyLayer);
  };
  return t;
}

}  // namespace torvik
