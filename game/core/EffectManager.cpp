/*
 * Makes the short-lived sparks, glows, ground marks and damage numbers of a fight. The constructor
 * fills the recipes, `Prewarm` stocks a pool with them, and the spawn methods take objects from
 * `GamePool::EffectPool`. Most go through `GetAutoDespawnEffect`, whose `AutoDespawn` component
 * hands the object back when its time is up. Damage numbers skip that component and are first
 * moved clear of other recent numbers. Since objects are reused, whatever differs from one use to
 * the next has to be set again at each spawn. Without a pool nothing is shown, and methods that
 * return an object return null.
 */
#include "game/core/EffectManager.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/pool/ObjectPool.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/AutoDespawn.h"
#include "game/core/GamePool.h"
#include "game/core/HpUpEffect.h"

namespace torvik {

// The recipe keeps the `picture` pointer, not a copy of the text, so it must outlive the recipe,
// as a string literal does.
eng::ObjectTemplate EffectManager::GlowTemplate(const char* name, const char* picture,
                                                eng::Color tint, float size) {
  eng::ObjectTemplate t;
  t.Name = name;
  t.Build = [picture, tint, size](eng::GameObject& root) {
    auto* s = root.AddComponent<eng::SpriteRenderer>();
    s->Size = {size, size};
    s->Tint = tint;
    s->IsAdditive = true;
    s->SortingOffset = -0.05f;
    // Looked up when an object is built, not when the recipe is made, so `TextureLookup` may be
    // set after the manager exists. Objects built before that get no texture here.
    if (TextureLookup) s->Texture = TextureLookup(picture);
  };
  return t;
}

EffectManager::EffectManager() {
  HitEffect = GlowTemplate("HitEffect", "fx_spark", eng::Color::Hex(0xFFE9A8), 1.0f);
  HitStick = GlowTemplate("HitStick", "fx_spark", eng::Color::Hex(0xFFB060), 1.2f);
  HitBoxEffect = GlowTemplate("HitBoxEffect", "fx_spark", eng::Color::Hex(0xFFD080), 1.0f);
  KnockdownEffect = GlowTemplate("KnockdownEffect", "fx_glow", eng::Color::Hex(0xFF7A3A), 1.8f);
  ChopLoe = GlowTemplate("ChopLoe", "fx_glow", eng::Color::Hex(0xFFFFFF), 1.2f);
  HitCoin = GlowTemplate("HitCoin", "fx_glow", eng::Color::Hex(0xFFD23F), 1.0f);
  HitHpItem = GlowTemplate("HitHpItem", "fx_glow", eng::Color::Hex(0x6BFF7A), 1.2f);
  HitWeaponItem = GlowTemplate("HitWeaponItem", "fx_glow", eng::Color::Hex(0xC8A2FF), 1.2f);
  HitWhenCounter = GlowTemplate("HitWhenCounter", "fx_glow", eng::Color::Hex(0x7AD7FF), 1.6f);
  NotifyTelePosition =
      GlowTemplate("NotifyTelePosition", "fx_glow", eng::Color::Hex(0x9AE6FF), 1.0f);
  // The mark of where something will strike: a target ring lying on the ground, drawn over
  // the floor and under the fighters.
  Tam.Name = "Tam";
  Tam.Build = [](eng::GameObject& root) {
    auto* s = root.AddComponent<eng::SpriteRenderer>();
    s->Size = {1.3f, 0.55f};
    s->SortingOffset = 0.015f;
    if (TextureLookup) s->Texture = TextureLookup("hz_target");
  };
  boss_destroy_effect =
      GlowTemplate("boss_destroy_effect", "fx_glow", eng::Color::Hex(0xFFFFFF), 4.0f);
  HitGuarded = GlowTemplate("HitGuarded", "fx_spark", eng::Color::Hex(0x9FE8FF), 1.4f);
  ScoreUp.Name = "ScoreUp";
  // The recipe adds only the component; `SpawnScoreUp` sets text, tint and size at each use.
  ScoreUp.Build = [](eng::GameObject& root) { root.AddComponent<HpUpEffect>(); };
}

// The manager created last is the published one.
void EffectManager::OnCreated() { Instance = this; }
void EffectManager::OnDestroyed() {
  // If a newer manager has taken over, its entry must survive the end of this one.
  if (Instance == this) Instance = nullptr;
}

// A pooled object returns with the component it was given earlier. Without the test each reuse
// would add another timer.
void EffectManager::AddSelfRemoval(eng::GameObject& effect) {
  if (!effect.GetComponent<AutoDespawn>()) effect.AddComponent<AutoDespawn>();
}

void EffectManager::Prewarm(eng::ObjectPool& pool) {
  // As many of each as a busy fight has on screen at once (a combo on a crowd, a spray of
  // coins); more are built when a fight outruns these.
  const std::pair<const eng::ObjectTemplate*, int> sparks[] = {{&HitEffect, 10},
                                                               {&HitStick, 10},
                                                               {&HitGuarded, 6},
                                                               {&KnockdownEffect, 8},
                                                               {&ChopLoe, 8},
                                                               {&HitWhenCounter, 4},
                                                               {&HitBoxEffect, 6},
                                                               {&HitCoin, 8},
                                                               {&HitHpItem, 4},
                                                               {&HitWeaponItem, 3},
                                                               {&NotifyTelePosition, 6},
                                                               {&Tam, 8},
                                                               {&boss_destroy_effect, 2}};
  // Passing `AddSelfRemoval` lets the component be added while stocking, not in the middle of a
  // fight. `ScoreUp` below goes without it, as its spawn path sets no duration.
  for (const auto& [recipe, count] : sparks) pool.Prewarm(*recipe, count, AddSelfRemoval);
  pool.Prewarm(ScoreUp, 16);
}

// Spawns at a default position, so the caller has to place the object. The result is null when
// there is no pool or the pool gives nothing.
eng::GameObject* EffectManager::GetAutoDespawnEffect(const eng::ObjectTemplate& recipe,
                                                     float duration) {
  if (!GamePool::EffectPool) return nullptr;
  eng::GameObject* o = GamePool::EffectPool->Spawn(recipe, {});
  if (!o) return nullptr;
  AddSelfRemoval(*o);
  // The component must exist by now, as its pointer isn't tested. `Init` also sets the elapsed
  // time back to zero, so a reused effect gets its full duration.
  o->GetComponent<AutoDespawn>()->Init(duration);
  return o;
}

void EffectManager::SpawnAt(const eng::ObjectTemplate& recipe, float duration, eng::Vec3 position,
                            std::optional<eng::Color> tint) {
  eng::GameObject* o = GetAutoDespawnEffect(recipe, duration);
  if (!o) return;
  o->GetTransform().SetPosition(position);
  // A pooled effect keeps the last tint it was given, so the fight's blows always pass theirs.
  if (auto* s = o->GetComponent<eng::SpriteRenderer>(); s && tint) s->Tint = *tint;
}

void EffectManager::SpawnHitEffect(eng::Vec3 p, std::optional<eng::Color> tint) {
  SpawnAt(HitEffect, 0.5f, p, tint);
}
void EffectManager::SpawnHitStickEffect(eng::Vec3 p, std::optional<eng::Color> tint) {
  SpawnAt(HitStick, 0.5f, p, tint);
}
void EffectManager::SpawnHitKnockDownEffect(eng::Vec3 p, std::optional<eng::Color> tint) {
  SpawnAt(KnockdownEffect, 1, p, tint);
}
// Neither this nor the counter effect passes a tint, so `SpawnAt` leaves the sprite's colour as it
// is.
void EffectManager::SpawnGuardedEffect(eng::Vec3 p) { SpawnAt(HitGuarded, 0.35f, p); }
void EffectManager::SpawnCounterEffect(eng::Vec3 p) { SpawnAt(HitWhenCounter, 0.5f, p); }

void EffectManager::CreateTeleEffect(eng::Vec3 p) {
  eng::GameObject* o = GetAutoDespawnEffect(NotifyTelePosition, 0.5f);
  if (!o) return;
  // Laid flat on the ground plane, then placed.
  o->GetTransform().SetRotation(-90);
  o->GetTransform().SetPosition(p);
  // With rotation, position and scale all set, nothing of the object's previous use shows.
  o->GetTransform().SetLocalScale({1, 1, 1});
}

// The mark goes back to the pool after `duration` seconds and may be handed out again, so the
// caller must not hold on to the pointer for longer.
eng::GameObject* EffectManager::CreateWarningDamage(eng::Vec3 p, float duration) {
  eng::GameObject* o = GetAutoDespawnEffect(Tam, duration);
  if (o) o->GetTransform().SetPosition(p);
  return o;
}

// The first match decides: guarded, then a hit on the player, then the source of the damage. A
// guarded blow returns early and so never grows for a knockdown. A hit on the player is coloured
// alike for every source and doesn't get the larger ultimate size.
DamageNumberLook DamageNumberLook::Of(DamSource source, bool isKnockdown, bool isGuarded,
                                      bool isOnPlayer) {
  DamageNumberLook look;
  if (isGuarded) {
    // Blocked: small and cold, so it reads as "nothing got through".
    look.Tint = eng::Color::Hex(0x9FC4E8);
    look.Size = 0.34f;
    return look;
  }
  if (isOnPlayer) {
    look.Tint = eng::Color::Hex(0xFF5A4A);
  } else {
    switch (source) {
      case DamSource::NormalDam:
        look.Tint = eng::Color::Hex(0xFFF1B8);
        break;
      case DamSource::NormalSkillDam:
        look.Tint = eng::Color::Hex(0x7FE3FF);
        break;
      case DamSource::UltimateDam:
        look.Tint = eng::Color::Hex(0xFFA23A);
        look.Size = 0.5f;
        break;
    }
  }
  // Multiplies the size chosen so far: an ultimate that knocks an enemy down gets 0.5 x 1.45 =
  // 0.725.
  if (isKnockdown) look.Size *= 1.45f;
  return look;
}

eng::Vec3 EffectManager::ClearOfRecentNumbers(eng::Vec3 p) {
  // Two blows on fighters side by side, or two in one frame, would print "-8-8": each number
  // still rising where a new one lands lifts the new one a line higher.
  constexpr double kRising = 0.35;  // seconds a number covers its spot
  // The height test uses nine tenths of a line, about 0.495, so a number lifted by exactly one
  // line no longer counts as overlapping, whatever the rounding. With a fresh number at y = 2, a
  // new one at the same spot moves to 2.55 and stays there.
  constexpr float kLine = 0.55f, kWidth = 0.7f;
  const double now = GetScene().Time().Time();
  // Each lift may land on another number, so the whole list is checked again. After four lifts,
  // 2.2 units in all, the spot is taken without a further check.
  for (int tries = 0; tries < 4; ++tries) {
    bool isTaken = false;
    for (const RecentNumber& r : _recentNumbers)
      if (r.Time >= 0 && now - r.Time < kRising && std::abs(r.Position.x - p.x) < kWidth &&
          std::abs(r.Position.y - p.y) < kLine * 0.9f)
        isTaken = true;
    if (!isTaken) break;
    p.y += kLine;
  }
  // Stores the lifted position, so the next number stacks above this one. The index wraps round
  // and overwrites the oldest entry.
  _recentNumbers[_nextRecent] = {p, now};
  _nextRecent = (_nextRecent + 1) % _recentNumbers.size();
  return p;
}

eng::GameObject* EffectManager::SpawnScoreUp(eng::Vec3 p, int value, const DamageNumberLook& look) {
  // Tested before the spot is chosen, so that a number that can't be shown doesn't reserve a
  // place.
  if (!GamePool::EffectPool) return nullptr;
  p = ClearOfRecentNumbers(p);
  eng::GameObject* o = GamePool::EffectPool->Spawn(ScoreUp, p);
  if (!o) return nullptr;
  o->GetTransform().SetPosition(p);
  char text[16];
  // A value of 8 prints as "-8". The sign and the longest int need 13 bytes with the terminator,
  // so 16 are enough.
  std::snprintf(text, sizeof text, "-%d", value);
  if (auto* n = o->GetComponent<HpUpEffect>()) {
    // Text, tint and size are all replaced, since a reused object still carries those of its last
    // number.
    n->SetNumber(text);
    n->Tint = look.Tint;
    n->Size = look.Size;
  }
  return o;
}

}  // namespace torvik
