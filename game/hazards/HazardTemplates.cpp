/*
 * Fills a GameReferences with recipes for scenery, traps and their effects. Nothing is spawned
 * here: each recipe holds a Build function that is later given a bare root, hangs the drawn
 * children on it, adds the behaviour component and colliders, and hands that component pointers to
 * the parts it drives. Barrels, boxes, traps and falling fire refer to their effects by the
 * address of a GameReferences member, so that object must stay in place for as long as the recipes
 * and the things built from them are in use.
 */
#include "game/hazards/HazardTemplates.h"

#include <memory>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/EffectManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameReferences.h"
#include "game/hazards/BarrelObj.h"
#include "game/hazards/Box.h"
#include "game/hazards/BubblePudra.h"
#include "game/hazards/FireBulletFalling.h"
#include "game/hazards/HitAndMoveUp.h"
#include "game/hazards/HoldTrap.h"
#include "game/hazards/RollBarrel.h"
#include "game/hazards/SpitFireObj.h"

namespace torvik {

namespace {

// Barrels stand on a layer of their own: the fighters' attack boxes and skills look for it.
constexpr int kBarrelLayer = 10;

// Hangs one sprite on a new child of `parent` and returns its renderer, so the caller can set
// sorting, tint or blending. Without a TextureLookup the child is still built, only with no
// texture assigned, so the pointers the behaviours hold stay valid either way.
eng::SpriteRenderer* Picture(eng::GameObject& parent, const char* name, const char* picture,
                             eng::Vec2 size, eng::Vec2 pivot) {
  eng::GameObject* o = parent.GetScene().CreateObject(name, &parent);
  auto* s = o->AddComponent<eng::SpriteRenderer>();
  s->Size = size;
  s->Pivot = pivot;
  if (EffectManager::TextureLookup) s->Texture = EffectManager::TextureLookup(picture);
  return s;
}

// The struck area: level with the fighters' attack boxes when they stand on the barrel's line.
void BarrelCollider(eng::GameObject& root) {
  // The box is raised: centred 0.985 up and 0.57 high, it spans about 0.70 to 1.27 above the
  // barrel's foot. The layer is set recursively, so this belongs after the pictures are added,
  // when the shadow and the barrel picture are there to receive it.
  root.AddComponent<eng::BoxCollider2D>(eng::Vec2{0.8f, 0.57f}, eng::Vec2{0, 0.985f}, true);
  root.SetLayerRecursive(kBarrelLayer);
}

// A flat ellipse on the ground point, its height 0.3 of its width: 0.95 wide gives 0.285 high.
void ShadowUnder(eng::GameObject& root, float width) {
  auto* s = Picture(root, "Shadow", "hz_shadow", {width, width * 0.3f}, {0.5f, 0.5f});
  s->SortingOffset = 0.02f;
}

// Recipe shared by the fire and ice barrels. Both blasts are handed over whatever the type, and
// the picture and blasts are in place before InitBarrel is told which kind it is. The lambda
// copies the `refs` pointer, not the blasts, so a blast template changed later is the one the
// barrel uses.
eng::ObjectTemplate ColouredBarrel(const char* name, BarrelType type, GameReferences* refs) {
  eng::ObjectTemplate t;
  t.Name = name;
  t.Build = [type, refs](eng::GameObject& root) {
    ShadowUnder(root, 0.95f);
    auto* pic =
        Picture(root, "Picture", type == BarrelType::Fire ? "hz_barrel_fire" : "hz_barrel_ice",
                {0.9f, 1.15f}, {0.5f, 0.02f});
    auto* b = root.AddComponent<BarrelObj>();
    b->Picture = pic;
    b->FireBlast = &refs->HazardFireBlast;
    b->IceBlast = &refs->HazardIceBlast;
    b->InitBarrel(type);
    BarrelCollider(root);
  };
  return t;
}

// Recipe shared by both traps. `Look` and `Striker` have to agree, because HoldTrap slides a spike
// striker up and down but stretches a flame one.
eng::ObjectTemplate Trap(const char* name, HoldTrap::Kind kind, GameReferences* refs) {
  eng::ObjectTemplate t;
  t.Name = name;
  t.Build = [kind, refs](eng::GameObject& root) {
    auto* trap = root.AddComponent<HoldTrap>();
    trap->Look = kind;
    trap->alertPrefab = &refs->HazardTrapAlert;
    if (kind == HoldTrap::Kind::Spike) {
      trap->NormalAnim = "spike_idle";
      trap->FireAnim = "spike_attack";
      // The pivot is on the bottom edge, so at local y 0 the spikes stand fully out. HoldTrap
      // rewrites this child's local position every frame, so an offset given here would be lost.
      auto* spikes = Picture(root, "Spikes", "hz_spikes", {1.0f, 0.74f}, {0.5f, 0.f});
      spikes->SortingOffset = 0.01f;
      trap->Striker = &spikes->GetGameObject();
      Picture(root, "Base", "hz_spike_base", {1.2f, 0.42f}, {0.5f, 0.5f})->SortingOffset = -0.005f;
    } else {
      trap->NormalAnim = "fire_trap_idle";
      trap->FireAnim = "fire_trap_attack";
      Picture(root, "Base", "hz_fire_vent", {1.1f, 0.42f}, {0.5f, 0.5f})->SortingOffset = 0.01f;
      // The pivot sits near the foot of the picture (0.04 of its height), so when HoldTrap scales
      // the column it grows up out of the vent instead of from its middle.
      auto* flame = Picture(root, "Flame", "hz_flame_column", {0.9f, 2.2f}, {0.5f, 0.04f});
      flame->IsAdditive = true;
      flame->SortingOffset = -0.01f;
      trap->Striker = &flame->GetGameObject();
    }
    // The strike area has an object of its own, so switching its collider leaves the pictures
    // alone. It is 0.9 wide and 0.5 high, centred 0.1 up: from 0.15 below the trap's line to 0.35
    // above it.
    eng::GameObject* area = root.GetScene().CreateObject("StrikeArea", &root);
    trap->box2D =
        area->AddComponent<eng::BoxCollider2D>(eng::Vec2{0.9f, 0.5f}, eng::Vec2{0, 0.1f}, true);
  };
  return t;
}

// `splash` is kept as a pointer and must outlive the recipe.
eng::ObjectTemplate FallingFire(const eng::ObjectTemplate* splash) {
  eng::ObjectTemplate t;
  t.Name = "FireBullet";
  t.Build = [splash](eng::GameObject& root) {
    auto* f = root.AddComponent<FireBulletFalling>();
    f->exposiveEffect = splash;
    // Glow and fire hang under this one child, so moving or turning it through `Picture` carries
    // both while the root stays where it is.
    eng::GameObject* ball = root.GetScene().CreateObject("Ball", &root);
    f->Picture = &ball->GetTransform();
    auto* glow = Picture(*ball, "Glow", "fx_glow", {1.3f, 1.1f}, {0.5f, 0.5f});
    glow->IsAdditive = true;
    glow->Tint = eng::Color::Hex(0xFF7A2A, 0.85f);
    glow->SortingOffset = -0.04f;
    // The ball leads, its flame trails up the way it came.
    Picture(*ball, "Fire", "hz_fireball", {1.7f, 0.85f}, {0.75f, 0.5f})->SortingOffset = -0.05f;
  };
  return t;
}

// Captures nothing, so unlike the barrels and traps this recipe does not depend on the
// GameReferences it is stored in.
eng::ObjectTemplate SpitFire() {
  eng::ObjectTemplate t;
  t.Name = "SpitFire";
  t.Build = [](eng::GameObject& root) {
    auto* s = root.AddComponent<SpitFireObj>();
    auto* warning = Picture(root, "Notify", "hz_spit_warning", {1.2f, 0.5f}, {0.5f, 0.5f});
    warning->SortingOffset = 0.01f;
    // The warning and the flame are handed over as whole objects, so either can be switched
    // without touching the other or the collider, which sits on the root.
    s->Notify = &warning->GetGameObject();
    auto* flame = Picture(root, "FireEffect", "hz_flame_column", {0.9f, 2.2f}, {0.5f, 0.04f});
    flame->IsAdditive = true;
    flame->SortingOffset = -0.01f;
    s->FireEffect = &flame->GetGameObject();
    s->box = root.AddComponent<eng::BoxCollider2D>(eng::Vec2{0.8f, 0.7f}, eng::Vec2{0, 0.2f}, true);
    // The flame burns whoever stands in it, on either side.
    s->filter = eng::ContactFilter2D::ForLayers(
        eng::LayerMask::Of({GameConfig::PlayerLayer, GameConfig::EnemyLayer}));
  };
  return t;
}

// The bubble picture hangs under `Figure`, the burst directly under the root. Both start 1.1 above
// the ground point, but moving or hiding the figure does not affect the burst.
eng::ObjectTemplate Bubble() {
  eng::ObjectTemplate t;
  t.Name = "BubblePudra";
  t.Build = [](eng::GameObject& root) {
    auto* b = root.AddComponent<BubblePudra>();
    eng::GameObject* figure = root.GetScene().CreateObject("Figure", &root);
    figure->GetTransform().SetLocalPosition({0, 1.1f, 0});
    auto* pic = Picture(*figure, "Bubble", "hz_bubble", {0.75f, 0.75f}, {0.5f, 0.5f});
    pic->SortingOffset = -0.02f;
    b->Figure = figure;
    auto* burst = Picture(root, "Burst", "hz_bubble_pop", {1.0f, 1.0f}, {0.5f, 0.5f});
    burst->GetTransform().SetLocalPosition({0, 1.1f, 0});
    burst->IsAdditive = true;
    burst->SortingOffset = -0.03f;
    b->Burst = burst;
  };
  return t;
}

}  // namespace

// Assigns every template this file provides, replacing what the members held. The recipes take
// addresses of effect members rather than copies, so it is the place of `refs` in memory that
// matters, not the order of the assignments below.
void HazardTemplates::Fill(GameReferences& refs) {
  GameReferences* r = &refs;
  refs.HazardFireBlast =
      EffectManager::GlowTemplate("FireBlast", "hz_blast", eng::Color::Hex(0xFF8A2A), 3.4f);
  refs.HazardIceBlast =
      EffectManager::GlowTemplate("IceBlast", "hz_blast", eng::Color::Hex(0x8FE6FF), 3.4f);
  refs.HazardBoxBurst =
      EffectManager::GlowTemplate("BoxBurst", "fx_dust", eng::Color::Hex(0xE8C89A), 1.6f);
  refs.HazardTrapAlert =
      EffectManager::GlowTemplate("TrapAlert", "fx_glow", eng::Color::Hex(0xFF3A2A), 1.5f);

  refs.NormalBarrel.Name = "NormalBarrel";
  // Every other plain box is a crate, the rest wooden barrels: the same behaviour either way.
  // The count belongs to this game's templates, so a second game starts with a barrel again.
  auto built = std::make_shared<int>(0);
  // The count is held by shared_ptr so that copies of this Build function go on with one sequence
  // instead of each keeping its own. The first build reads 0 and gives a barrel, the second reads
  // 1 and gives a crate, the third reads 2 and gives a barrel again.
  refs.NormalBarrel.Build = [r, built](eng::GameObject& root) {
    const bool isCrate = ((*built)++ % 2) == 1;
    ShadowUnder(root, 0.95f);
    auto* pic = isCrate ? Picture(root, "Picture", "hz_crate", {0.95f, 0.95f}, {0.5f, 0.02f})
                        : Picture(root, "Picture", "hz_barrel_wood", {0.9f, 1.15f}, {0.5f, 0.02f});
    auto* box = root.AddComponent<Box>();
    // `Hop` sits on the picture's object, not the root: the hop moves only the drawing, while the
    // collider and shadow stay on the ground.
    box->Picture = &pic->GetTransform();
    box->Hop = pic->GetGameObject().AddComponent<HitAndMoveUp>();
    box->exposiveEffect = &r->HazardBoxBurst;
    BarrelCollider(root);
  };
  refs.RedBarrel = ColouredBarrel("RedBarrel", BarrelType::Fire, r);
  refs.BlueBarrel = ColouredBarrel("BlueBarrel", BarrelType::Ice, r);
  refs.RollBarrel.Name = "RollBarrel";
  refs.RollBarrel.Build = [](eng::GameObject& root) {
    ShadowUnder(root, 0.9f);
    // The wheel is the part that turns. The picture is centred on it, so it spins about its own
    // middle; at 0.44 up with a 0.9 picture, its lower edge just touches the ground line (0.44 -
    // 0.45 = -0.01).
    eng::GameObject* pivot = root.GetScene().CreateObject("Wheel", &root);
    pivot->GetTransform().SetLocalPosition({0, 0.44f, 0});
    auto* pic = Picture(*pivot, "Picture", "hz_barrel_end", {0.9f, 0.9f}, {0.5f, 0.5f});
    auto* b = root.AddComponent<RollBarrel>();
    b->Picture = &pivot->GetTransform();
    (void)pic;
    // Same box as BarrelCollider, added by hand because RollBarrel needs the pointer: its contact
    // test reads the box's world centre and size, and does nothing without it.
    b->Body =
        root.AddComponent<eng::BoxCollider2D>(eng::Vec2{0.8f, 0.57f}, eng::Vec2{0, 0.985f}, true);
    root.SetLayerRecursive(kBarrelLayer);
  };
  refs.HazardFireSplash =
      EffectManager::GlowTemplate("FireSplash", "hz_fire_splash", eng::Color::Hex(0xFFB050), 1.8f);
  refs.FireBullet = FallingFire(&r->HazardFireSplash);
  refs.SpitFire = SpitFire();
  refs.BubblePudra = Bubble();
  refs.SpikeTrap = Trap("SpikeTrap", HoldTrap::Kind::Spike, r);
  refs.FireTrap = Trap("FireTrap", HoldTrap::Kind::Fire, r);
}

}  // namespace torvik
