/*
 * Builds the table of object templates for projectiles, map attacks and their warnings. The
 * helpers each return a template whose Build lambda runs later, when an object is made from it,
 * and adds sprites and behaviour components to the root. The constructor adds them all to one
 * deque, and later recipes hold raw pointers to earlier ones: launchers to their wave and warning,
 * bullets to their burst. So a template must be added before anything that refers to it, and the
 * deque must outlive every object built from it.
 */
#include "game/skills/SkillTemplates.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/EffectManager.h"
#include "game/skills/BeamBody.h"
#include "game/skills/Bullet.h"
#include "game/skills/FireBallLook.h"
#include "game/skills/FireOrb.h"
#include "game/skills/ObjAttackFireOrb.h"
#include "game/skills/ObjAttackSurja.h"
#include "game/skills/SetFireOrbType.h"
#include "game/skills/Surja.h"
#include "game/skills/SurjaOrb.h"
#include "game/skills/UltimateFire.h"
#include "game/skills/UltimateS2.h"

namespace torvik {

namespace {
// One colour variant. Name is appended to a family prefix, so "Blue" gives "SurjaBlue",
// "FireOrbBlue" and "UltimateFireBlue"; Rgb is a packed 0xRRGGBB value.
struct Look {
  const char* Name;
  unsigned Rgb;
};
// The constructor makes three templates from each row, so these five rows give fifteen. Renaming a
// colour changes the strings that Find matches.
constexpr Look kColours[] = {{"Blue", 0x46B4FF},
                             {"Green", 0x4DFF7C},
                             {"Purple", 0xB265FF},
                             {"Red", 0xFF4632},
                             {"Yellow", 0xFFD23C}};

// Adds one additive sprite to the object it is given. Layers of one effect pass different sorting
// offsets, which keeps their order among themselves fixed.
void Glow(eng::GameObject& o, const char* picture, eng::Vec2 size, eng::Color tint, float sorting) {
  auto* s = o.AddComponent<eng::SpriteRenderer>();
  s->Size = size;
  s->Tint = tint;
  s->IsAdditive = true;
  s->SortingOffset = sorting;
  // TextureLookup is a hook that may be unset, and calling it then would fail; without it the
  // sprite keeps its size and tint but is given no texture here.
  if (EffectManager::TextureLookup) s->Texture = EffectManager::TextureLookup(picture);
}

eng::ObjectTemplate BulletTemplate(const char* name, eng::Color tint,
                                   const eng::ObjectTemplate* burst) {
  eng::ObjectTemplate t;
  t.Name = name;
  // Captures by value because the lambda runs long after this function has returned. Only the
  // pointer to the burst is copied, so the burst template itself has to stay where it is.
  t.Build = [tint, burst](eng::GameObject& root) {
    // A shaped ki bolt: a halo, the tail streaming back in the shooter's colour and a white-hot
    // head at the front (the bullet flips with its facing, so +x is always ahead).
    Glow(root, "fx_glow", {1.1f, 0.7f}, eng::Color(tint.r, tint.g, tint.b, 0.55f), -0.04f);
    eng::GameObject* tail = root.GetScene().CreateObject("Tail", &root);
    tail->GetTransform().SetLocalPosition({-0.25f, 0, 0});
    Glow(*tail, "fx_bolt", {1.5f, 0.5f}, tint, -0.05f);
    eng::GameObject* core = root.GetScene().CreateObject("Core", &root);
    core->GetTransform().SetLocalPosition({0.22f, 0, 0});
    Glow(*core, "fx_glow", {0.42f, 0.34f}, eng::Color(1, 1, 1, 1), -0.06f);
    auto* b = root.AddComponent<Bullet>();
    b->ExpPrefab = burst;
  };
  return t;
}

// A warning laid across the strip from the screen edge inwards: a band of `tint` and, for the
// beams, the flashing sign at the edge.
eng::ObjectTemplate WarningTemplate(const char* name, eng::Color tint, bool hasSign) {
  eng::ObjectTemplate t;
  t.Name = name;
  t.Build = [tint, hasSign](eng::GameObject& root) {
    auto* band = root.AddComponent<eng::SpriteRenderer>();
    band->Size = {12, 0.9f};
    // The pivot in the middle of the left edge makes the band run from the root 12 units along +x,
    // so placing the root at the screen edge lays the band inwards.
    band->Pivot = {0, 0.5f};
    band->Tint = tint;
    band->IsAdditive = true;
    band->SortingOffset = -0.04f;
    if (EffectManager::TextureLookup) band->Texture = EffectManager::TextureLookup("hz_warn_line");
    // Without a sign the band is the whole warning; FireOrbLine is built this way.
    if (!hasSign) return;
    eng::GameObject* sign = root.GetScene().CreateObject("Sign", &root);
    sign->GetTransform().SetLocalPosition({1.5f, 0.9f, 0});
    auto* s = sign->AddComponent<eng::SpriteRenderer>();
    s->Size = {0.9f, 0.8f};
    s->SortingOffset = -0.08f;
    if (EffectManager::TextureLookup) s->Texture = EffectManager::TextureLookup("hz_alert");
  };
  return t;
}

// One flag picks both the look and the effect: it is passed inverted to BeamBody::Build and
// unchanged to SurjaOrb, whose last tick then freezes instead of knocking down.
eng::ObjectTemplate MapBeamTemplate(const char* name, eng::Color tint, bool isFreezing) {
  eng::ObjectTemplate t;
  t.Name = name;
  t.Build = [tint, isFreezing](eng::GameObject& root) {
    BeamBody::Build(root, tint, !isFreezing);
    root.AddComponent<SurjaOrb>()->IsFreezing = isFreezing;
  };
  return t;
}

// Makes an object that has no sprite of its own, just the attack component with its two templates.
// Both pointers are stored as given, so they must come from Add and not from a local template.
eng::ObjectTemplate LauncherOf(const char* name, const eng::ObjectTemplate* wave,
                               const eng::ObjectTemplate* alert) {
  eng::ObjectTemplate t;
  t.Name = name;
  t.Build = [wave, alert](eng::GameObject& root) {
    auto* a = root.AddComponent<ObjAttackSurja>();
    a->SurjaPrefab = wave;
    a->AlertPrefab = alert;
  };
  return t;
}
}  // namespace

// Moves the template into the deque and returns its final address. Growing a deque at the end
// leaves existing elements in place, which keeps the pointers held by members and lambdas valid; a
// vector could move them when it grows.
eng::ObjectTemplate& SkillTemplates::Add(eng::ObjectTemplate t) {
  _all.push_back(std::move(t));
  return _all.back();
}

SkillTemplates::SkillTemplates() {
  // Comes first because both ki bullets and the map's fire ball copy this pointer into their
  // recipes; added later, they would hold null.
  _explosion = &Add(
      EffectManager::GlowTemplate("BulletExplosion", "fx_spark", eng::Color::Hex(0xBFE8FF), 1.1f));
  _playerBullet = &Add(BulletTemplate("PlayerBullet", eng::Color::Hex(0x6FCBFF), _explosion));
  _enemyBullet = &Add(BulletTemplate("EnemyBullet", eng::Color::Hex(0xFF7A5A), _explosion));
  for (const Look& look : kColours) {
    // Each lambda below takes its own copy of this colour, so the templates do not share the
    // loop's variable.
    eng::Color c = eng::Color::Hex(look.Rgb);
    eng::ObjectTemplate wave;
    wave.Name = std::string("Surja") + look.Name;
    wave.Build = [c](eng::GameObject& root) {
      BeamBody::Build(root, c, false);
      root.AddComponent<Surja>();
    };
    Add(std::move(wave));
    eng::ObjectTemplate orb;
    orb.Name = std::string("FireOrb") + look.Name;
    orb.Build = [c](eng::GameObject& root) {
      FireBallLook::Build(root, c, 1.0f);
      root.AddComponent<FireOrb>();
    };
    Add(std::move(orb));
    eng::ObjectTemplate fire;
    fire.Name = std::string("UltimateFire") + look.Name;
    fire.Build = [c](eng::GameObject& root) {
      FireBallLook::Build(root, c, 1.2f);
      root.AddComponent<UltimateFire>();
    };
    Add(std::move(fire));
  }
  // The beams and warnings are added before the launchers, which need their addresses.
  const eng::ObjectTemplate* beam =
      &Add(MapBeamTemplate("SurjaOrb", eng::Color::Hex(0xFF5AD2), false));
  const eng::ObjectTemplate* laser =
      &Add(MapBeamTemplate("FrizzeLaser", eng::Color::Hex(0x2E9BFF), true));
  const eng::ObjectTemplate* alert =
      &Add(WarningTemplate("SurjaAlert", eng::Color::Hex(0xFF3A5A, 0.8f), true));
  const eng::ObjectTemplate* iceAlert =
      &Add(WarningTemplate("FrizzeLaserAlert", eng::Color::Hex(0x5AC8FF, 0.8f), true));
  const eng::ObjectTemplate* line =
      &Add(WarningTemplate("FireOrbLine", eng::Color::Hex(0xFF8A2A, 0.75f), false));
  _mapBeam = &Add(LauncherOf("ObjAttackSurja", beam, alert));
  _mapLaser = &Add(LauncherOf("ObjAttackFrizzeLaser", laser, iceAlert));
  // The ball the fire orb throws: an enemy's fire, slower than a ki bullet so it can be met.
  eng::ObjectTemplate ball;
  ball.Name = "MapFireBall";
  // The init-capture copies the pointer out of the member, so the recipe does not capture `this`.
  ball.Build = [burst = _explosion](eng::GameObject& root) {
    Glow(root, "fx_glow", {1.5f, 1.2f}, eng::Color::Hex(0xFF7A2A, 0.8f), -0.04f);
    eng::GameObject* body = root.GetScene().CreateObject("Body", &root);
    auto* pic = body->AddComponent<eng::SpriteRenderer>();
    pic->Size = {1.9f, 0.95f};
    // With the pivot three quarters along, the 1.9 wide picture reaches 1.425 behind the root and
    // 0.475 ahead of it, so the hit box around the root sits near the head and not in the flames.
    pic->Pivot = {0.75f, 0.5f};
    pic->SortingOffset = -0.05f;
    if (EffectManager::TextureLookup) pic->Texture = EffectManager::TextureLookup("hz_fireball");
    auto* b = root.AddComponent<Bullet>();
    b->ExpPrefab = burst;
    b->dam = 15;
    b->isPlayerBullet = false;
    b->speed = 9;
    b->boxSize = {0.8f, 0.6f};
    root.AddComponent<SetFireOrbType>();
  };
  const eng::ObjectTemplate* fireBall = &Add(std::move(ball));
  eng::ObjectTemplate orb;
  orb.Name = "ObjAttackFireOrb";
  orb.Build = [fireBall, line](eng::GameObject& root) {
    auto* a = root.AddComponent<ObjAttackFireOrb>();
    a->SurjaPrefab = fireBall;
    a->LineNotifyPrefab = line;
  };
  _mapFireOrb = &Add(std::move(orb));
  // A local copy lets the storm lambdas capture the bullet's address without capturing `this`.
  const eng::ObjectTemplate* bullet = _playerBullet;
  for (int style = 0; style < 3; ++style) {
    eng::ObjectTemplate storm;
    storm.Name = "BulletStorm" + std::to_string(style + 1);
    storm.Build = [style, bullet](eng::GameObject& root) {
      Glow(root, "fx_glow", {2.6f, 2.6f}, eng::Color::Hex(0x8FD8FF, 0.6f), -0.04f);
      auto* s = root.AddComponent<UltimateS2>();
      s->Prefab = bullet;
      // Relies on the enum being numbered from 0 while the names count from 1: style 0 becomes
      // "BulletStorm1" with Style1, style 2 becomes "BulletStorm3" with Style3.
      s->Type = static_cast<EUltimateS2>(style);
    };
    Add(std::move(storm));
  }
}

// Scans in the order of adding and compares the exact, case-sensitive name, so the first of two
// equal names would win. The returned address is the stored template itself and can be kept as
// long as this object lives.
const eng::ObjectTemplate* SkillTemplates::Find(std::string_view name) const {
  for (const eng::ObjectTemplate& t : _all)
    if (t.Name == name) return &t;
  return nullptr;
}

}  // namespace torvik
