#pragma once
// Spawns the fight's short effects from the effect pool: hit sparks, knockdown bursts, the
// teleport marker, damage numbers and the pick-up flashes.
#include <functional>
#include <string_view>

#include "engine/math/Vec.h"
#include "engine/render/TextureId.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace torvik {

class EffectManager : public eng::Component {
 public:
  static inline EffectManager* Instance = nullptr;
  // Picture names to textures for the effect sprites; empty headless (nothing is drawn).
  static inline std::function<eng::TextureId(std::string_view)> TextureLookup;

  eng::ObjectTemplate ScoreUp, HitEffect, HitStick, HitBoxEffect, KnockdownEffect, ChopLoe, HitCoin,
      HitHpItem, HitWeaponItem, HitWhenCounter, NotifyTelePosition, Tam, boss_destroy_effect;

  EffectManager();
  eng::GameObject* GetAutoDespawnEffect(const eng::ObjectTemplate& recipe, float duration);
  void SpawnHitEffect(eng::Vec3 position);
  void SpawnHitStickEffect(eng::Vec3 position);
  void SpawnHitKnockDownEffect(eng::Vec3 position);
  void SpawnScoreUp(eng::Vec3 position, int value);
  void CreateTeleEffect(eng::Vec3 position);
  // Part of the fight's named operations; nothing calls it yet.
  eng::GameObject* CreateWarningDamage(eng::Vec3 position, float duration);
  void SpawnCounterEffect(eng::Vec3 position);
  void SpawnAt(const eng::ObjectTemplate& recipe, float duration, eng::Vec3 position);

  // A template of one glowing sprite (additive), `size` units wide, tinted.
  static eng::ObjectTemplate GlowTemplate(const char* name, const char* picture, eng::Color tint,
                                          float size);

 protected:
  void OnCreated() override;
  void OnDestroyed() override;
};

}  // namespace torvik
