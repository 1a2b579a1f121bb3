/*
 * Holds the recipes that assemble fighters, the off-screen arrow and pick-ups out of components
 * and child objects. A recipe is an ObjectTemplate whose Build function runs later on an empty
 * root object, so all it needs is captured in it. The player and the normal enemy share
 * BuildFighter and differ in component type, layers, behaviour tree, bar colour and a few extras.
 * The pick-ups share Item in the same way. Both helpers set layers last, once the children exist.
 */
#include "game/fighters/FighterTemplates.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/EffectManager.h"
#include "game/core/GameConfig.h"
#include "game/core/Indicator.h"
#include "game/fighters/AnimController.h"
#include "game/fighters/CharacterHp.h"
#include "game/fighters/DropItem.h"
#include "game/fighters/Enemy.h"
#include "game/fighters/FighterBrain.h"
#include "game/fighters/HpBar.h"
#include "game/fighters/PlayerController.h"

namespace torvik {

namespace {

eng::SpriteRenderer* Sprite(eng::GameObject& o, const char* picture, eng::Vec2 size,
                            eng::Color tint, bool additive) {
  auto* s = o.AddComponent<eng::SpriteRenderer>();
  s->Size = size;
  s->Tint = tint;
  s->IsAdditive = additive;
  // With no lookup installed the texture is left unset, so fighters can still be built without
  // graphics.
  if (EffectManager::TextureLookup) s->Texture = EffectManager::TextureLookup(picture);
  return s;
}

// Puts a skeleton and its renderer on a child object of their own, so a whole body can be switched
// on or off through that object.
eng::SkeletonAnimation* Body(eng::Scene& scene, eng::GameObject& parent, const char* name,
                             std::shared_ptr<const eng::SkeletonData> data) {
  eng::GameObject* o = scene.CreateObject(name, &parent);
  auto* a = o->AddComponent<eng::SkeletonAnimation>(std::move(data));
  o->AddComponent<eng::SkeletonRenderer>();
  return a;
}

// Everything a fighter object carries; `T` is its fighter component.
template <class T>
T* BuildFighter(eng::GameObject& root, const FighterAssets& assets, bool isPlayer) {
  eng::Scene& scene = root.GetScene();
  int layer = isPlayer ? GameConfig::PlayerLayer : GameConfig::EnemyLayer;
  int otherLayer = isPlayer ? GameConfig::EnemyLayer : GameConfig::PlayerLayer;
  root.AddComponent<eng::Rigidbody2D>();
  // The box is 1.8 high and centred 0.9 up, so it reaches from the feet at 0 to 1.8, and 0.35 to
  // either side.
  auto* body =
      root.AddComponent<eng::BoxCollider2D>(eng::Vec2{0.7f, 1.8f}, eng::Vec2{0, 0.9f}, false);
  T* fighter = root.AddComponent<T>();
  auto* hp = root.AddComponent<CharacterHp>();
  auto* ac = root.AddComponent<AnimController>();
  std::shared_ptr<const eng::TreeAsset> tree = isPlayer ? assets.PlayerTree : assets.EnemyTree;
  // The brain looks up the BaseEnemy on this same object when it is created, so the fighter
  // component has to be added before it.
  root.AddComponent<FighterBrain>(tree);

  // Bodies, attack boxes, shield and dust hang under this child, while glows, shadow and bar hang
  // on `root` itself. A change to this child's transform therefore moves the first group and
  // leaves the second alone.
  eng::GameObject* r = scene.CreateObject("Root", &root);
  ac->Anim = ac->NormalAnim = Body(scene, *r, "Anim", assets.Fighter);
  // The second body starts switched off, so one body shows at a time. Enemies, and a player
  // without Kid assets, get none, and KidAnim is then not set here.
  if (isPlayer && assets.Kid) {
    ac->KidAnim = Body(scene, *r, "KidAnim", assets.Kid);
    ac->KidAnim->GetGameObject().SetActive(false);
  }
  if (assets.IceFx) {
    eng::GameObject* fx = scene.CreateObject("IceMoveFx", r);
    fx->AddComponent<eng::SkeletonAnimation>(assets.IceFx);
    fx->AddComponent<eng::SkeletonRenderer>()->IsAdditive = true;
  }
  eng::GameObject* box = scene.CreateObject("AttackBox", r);
  ac->AttackBox = box->AddComponent<eng::BoxCollider2D>(eng::Vec2{1.053698f, 0.4338655f},
                                                        eng::Vec2{0.5157828f, 0.9843013f}, true);
  eng::GameObject* kidBox = scene.CreateObject("TorvikKidBox", r);
  // Built for enemies as well as the player. It is 3 wide and centred 1.2 ahead, covering -0.3 to
  // 2.7, against roughly 0 to 1.04 for the AttackBox.
  fighter->TorvikKidBox =
      kidBox->AddComponent<eng::BoxCollider2D>(eng::Vec2{3.f, 1.2f}, eng::Vec2{1.2f, 0.9f}, true);
  // Looks only for the opposite side's layer, so a fighter's attack does not pick up its own side.
  ac->EnemyContactFilter2D = eng::ContactFilter2D::ForLayers(eng::LayerMask::Of({otherLayer}));
  ac->BoxContactFilter2D = eng::ContactFilter2D::ForLayers(eng::LayerMask::Of({10}), true);

  eng::GameObject* charge = scene.CreateObject("EffectActiveSuper", &root);
  charge->GetTransform().SetLocalPosition({0, 0.9f, -0.01f});
  Sprite(*charge, "fx_glow", {2.4f, 2.8f}, eng::Color::Hex(0x7FD8FF, 0.8f), true);
  fighter->EffectActiveSuper = charge;
  eng::GameObject* full = scene.CreateObject("EffectSuper", &root);
  full->GetTransform().SetLocalPosition({0, 0.9f, -0.01f});
  Sprite(*full, "fx_glow", {2.8f, 3.2f}, eng::Color::Hex(0xFFD54A, 0.7f), true);
  fighter->EffectSuper = full;
  eng::GameObject* shield = scene.CreateObject("GuardShield", r);
  shield->GetTransform().SetLocalPosition({0.45f, 0.9f, -0.02f});
  Sprite(*shield, "fx_shield", {0.55f, 1.45f}, eng::Color::Hex(0x5FD0FF, 0.7f), true);
  shield->SetActive(false);
  fighter->GuardShield = shield;
  eng::GameObject* dust = scene.CreateObject("KhoiEffect", r);
  dust->GetTransform().SetLocalPosition({-0.4f, 0.15f, 0});
  Sprite(*dust, "fx_dust", {1.0f, 0.6f}, eng::Color::Hex(0xE8DCC8, 0.8f), false);
  ac->KhoiEffect = dust;

  // The name matters: the Player recipe finds this object again by "Shadow".
  eng::GameObject* shadow = scene.CreateObject("Shadow", &root);
  shadow->GetTransform().SetLocalPosition({0, 0.02f, 0.02f});
  Sprite(*shadow, "fx_glow", {1.2f, 0.35f}, eng::Color(0, 0, 0, 0.45f), false);
  if (isPlayer) {
    // A bright ring at the player's feet: in a crowd, or behind an enemy in the same lane, it
    // still says where the player stands.
    eng::GameObject* ring = scene.CreateObject("GroundRing", &root);
    ring->GetTransform().SetLocalPosition({0, 0.03f, 0.015f});
    Sprite(*ring, "fx_ring", {1.4f, 0.4f}, eng::Color::Hex(0x46E6FF, 0.6f), true);
  }

  eng::GameObject* barObj = scene.CreateObject("HpBar", &root);
  barObj->GetTransform().SetLocalPosition({0, HpBar::kOverHead, 0});
  auto* bar = barObj->AddComponent<HpBar>();
  // Thick enough to read on a phone, each fill in a dark frame a little larger than itself.
  auto strip = [&](const char* name, float y, eng::Color c, bool back) {
    eng::GameObject* s = scene.CreateObject(name, barObj);
    // The fill is pinned by its left edge at -0.55, so HpBar can shrink its width and the bar
    // empties from the right: at half, 0.55 wide, it covers -0.55 to 0. The back is centred and
    // 1.18 wide, leaving a rim of 0.04 at each end of the 1.1 fill, and sits 0.001 behind it. That
    // 1.1 has to agree with HpBar::Width, which takes over at the first refresh.
    s->GetTransform().SetLocalPosition({back ? 0.f : -0.55f, y, back ? 0.001f : 0.f});
    auto* sp =
        Sprite(*s, "fx_bar", back ? eng::Vec2{1.18f, 0.2f} : eng::Vec2{1.1f, 0.13f}, c, false);
    sp->Pivot = back ? eng::Vec2{0.5f, 0.5f} : eng::Vec2{0.f, 0.5f};
    return sp;
  };
  bar->HpBack = strip("HpBack", 0, eng::Color(0.05f, 0.02f, 0.03f, 0.8f), true);
  bar->HpSprite =
      strip("HpFill", 0, isPlayer ? eng::Color::Hex(0x5CE35C) : eng::Color::Hex(0xFF4A36), false);
  bar->KiBack = strip("KiBack", -0.17f, eng::Color(0.05f, 0.02f, 0.03f, 0.8f), true);
  bar->KiSprite = strip("KiFill", -0.17f, eng::Color::Hex(0x4AB3FF), false);
  hp->HpBar = bar;

  // Has to follow the last CreateObject, since children added afterwards would miss the fighter's
  // layer.
  root.SetLayerRecursive(layer);
  (void)body;
  fighter->BodyBox = body;
  return fighter;
}

eng::ObjectTemplate Item(const char* name, DropItemType type, const char* picture,
                         eng::Color tint) {
  eng::ObjectTemplate t;
  t.Name = name;
  // `picture` is captured as a bare pointer and read when the item is built, so it must outlive
  // the template. The string literals passed below do.
  t.Build = [type, picture, tint](eng::GameObject& root) {
    auto* rb = root.AddComponent<eng::Rigidbody2D>();
    // Physics gravity is turned off because DropItem carries its own Gravity for the flight.
    rb->SetGravityScale(0);
    rb->SetFreezeRotation(true);
    // Pick-ups are solid pictures: additive blending would wash them out on a bright stage.
    Sprite(root, picture, {0.6f, 0.6f}, tint, false);
    auto* item = root.AddComponent<DropItem>();
    // The kind is fixed by the recipe, since Init takes nothing but positions. A stick also needs
    // the GayItem component beside the DropItem.
    item->Type = type;
    if (type == DropItemType::Gay) root.AddComponent<GayItem>();
    eng::GameObject* shadow = root.GetScene().CreateObject("Shadow", &root);
    Sprite(*shadow, "fx_glow", {0.6f, 0.18f}, eng::Color(0, 0, 0, 0.4f), false);
    root.SetLayerRecursive(12);
  };
  return t;
}

}  // namespace

eng::ObjectTemplate FighterTemplates::Player(const FighterAssets& assets) {
  eng::ObjectTemplate t;
  t.Name = "Player";
  // Captured by value, so the template shares ownership of the skeletons and trees and can outlive
  // the caller's `assets`.
  t.Build = [assets](eng::GameObject& root) {
    auto* p = BuildFighter<PlayerController>(root, assets, true);
    p->Shadow = root.Find("Shadow");
  };
  return t;
}

eng::ObjectTemplate FighterTemplates::Enemy(const FighterAssets& assets) {
  eng::ObjectTemplate t;
  t.Name = "Enemy";
  // The torvik:: prefix is needed because inside this class a bare Enemy means the static method,
  // not the fighter type. The same holds for Indicator below.
  t.Build = [assets](eng::GameObject& root) { BuildFighter<torvik::Enemy>(root, assets, false); };
  return t;
}

eng::ObjectTemplate FighterTemplates::Indicator() {
  eng::ObjectTemplate t;
  t.Name = "Indicator";
  t.Build = [](eng::GameObject& root) {
    eng::GameObject* arrow = root.GetScene().CreateObject("Arrow", &root);
    Sprite(*arrow, "fx_arrow", {0.6f, 0.6f}, eng::Color::Hex(0xFF5A3A), true);
    root.AddComponent<torvik::Indicator>();
  };
  return t;
}

eng::ObjectTemplate FighterTemplates::Coin() {
  return Item("CoinItem", DropItemType::Coin, "fx_coin", eng::Color::White());
}
eng::ObjectTemplate FighterTemplates::Hp() {
  return Item("HpItem", DropItemType::Hp, "fx_heart", eng::Color::White());
}
eng::ObjectTemplate FighterTemplates::Stick() {
  return Item("GayItem", DropItemType::Gay, "weapon_01", eng::Color::White());
}

}  // namespace torvik
