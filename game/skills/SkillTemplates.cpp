#include "game/skills/SkillTemplates.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/EffectManager.h"
#include "game/skills/BeamBody.h"
#include "game/skills/Bullet.h"
#include "game/skills/FireBallLook.h"
#include "game/skills/FireOrb.h"
#include "game/skills/Surja.h"
#include "game/skills/SurjaOrb.h"
#include "game/skills/UltimateFire.h"
#include "game/skills/UltimateS2.h"

namespace torvik {

namespace {
struct Look {
  const char* Name;
  unsigned Rgb;
};
constexpr Look kColours[] = {{"Blue", 0x46B4FF},
                             {"Green", 0x4DFF7C},
                             {"Purple", 0xB265FF},
                             {"Red", 0xFF4632},
                             {"Yellow", 0xFFD23C}};

void Glow(eng::GameObject& o, const char* picture, eng::Vec2 size, eng::Color tint, float sorting) {
  auto* s = o.AddComponent<eng::SpriteRenderer>();
  s->Size = size;
  s->Tint = tint;
  s->IsAdditive = true;
  s->SortingOffset = sorting;
  if (EffectManager::TextureLookup) s->Texture = EffectManager::TextureLookup(picture);
}

eng::ObjectTemplate BulletTemplate(const char* name, eng::Color tint,
                                   const eng::ObjectTemplate* burst) {
  eng::ObjectTemplate t;
  t.Name = name;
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
}  // namespace

eng::ObjectTemplate& SkillTemplates::Add(eng::ObjectTemplate t) {
  _all.push_back(std::move(t));
  return _all.back();
}

SkillTemplates::SkillTemplates() {
  _explosion = &Add(
      EffectManager::GlowTemplate("BulletExplosion", "fx_spark", eng::Color::Hex(0xBFE8FF), 1.1f));
  _playerBullet = &Add(BulletTemplate("PlayerBullet", eng::Color::Hex(0x6FCBFF), _explosion));
  _enemyBullet = &Add(BulletTemplate("EnemyBullet", eng::Color::Hex(0xFF7A5A), _explosion));
  for (const Look& look : kColours) {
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
  eng::ObjectTemplate beam;
  beam.Name = "SurjaOrb";
  beam.Build = [](eng::GameObject& root) {
    BeamBody::Build(root, eng::Color::Hex(0xFF5AD2), true);
    root.AddComponent<SurjaOrb>();
  };
  Add(std::move(beam));
  const eng::ObjectTemplate* bullet = _playerBullet;
  for (int style = 0; style < 3; ++style) {
    eng::ObjectTemplate storm;
    storm.Name = "BulletStorm" + std::to_string(style + 1);
    storm.Build = [style, bullet](eng::GameObject& root) {
      Glow(root, "fx_glow", {2.6f, 2.6f}, eng::Color::Hex(0x8FD8FF, 0.6f), -0.04f);
      auto* s = root.AddComponent<UltimateS2>();
      s->Prefab = bullet;
      s->Type = static_cast<EUltimateS2>(style);
    };
    Add(std::move(storm));
  }
}

const eng::ObjectTemplate* SkillTemplates::Find(std::string_view name) const {
  for (const eng::ObjectTemplate& t : _all)
    if (t.Name == name) return &t;
  return nullptr;
}

}  // namespace torvik
