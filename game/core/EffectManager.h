#pragma once
// Spawns the fight's short effects from the effect pool: hit sparks, knockdown bursts, the
// teleport marker, damage numbers and the pick-up flashes.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/math/Vec.h"
#include "engine/render/TextureId.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "game/core/Enums.h"

namespace eng {
class ObjectPool;
}

namespace torvik {

// How a damage number looks: its colour says where the blow came from (or that it was guarded,
// or that the player took it), its size how hard it was.
struct DamageNumberLook {
  eng::Color Tint = eng::Color::White();
  float Size = 0.42f;  // world units

  static DamageNumberLook Of(DamSource source, bool isKnockdown, bool isGuarded, bool isOnPlayer);
};

class EffectManager : public eng::Component {
 public:
  static inline EffectManager* Instance = nullptr;
  // Picture names to textures for the effect sprites; empty headless (nothing is drawn).
  static inline std::function<eng::TextureId(std::string_view)> TextureLookup;

  eng::ObjectTemplate ScoreUp, HitEffect, HitStick, HitBoxEffect, KnockdownEffect, ChopLoe, HitCoin,
      HitHpItem, HitWeaponItem, HitWhenCounter, NotifyTelePosition, Tam, boss_destroy_effect;
  // The spark of a blow stopped by a guard: cold and wide, unlike any landed hit.
  eng::ObjectTemplate HitGuarded;
  // Spark colours by who struck: the player's blows and the enemies' differ at a glance.
  static constexpr std::uint32_t kPlayerSpark = 0xFFE9A8;
  static constexpr std::uint32_t kEnemySpark = 0xFF7A4A;

  EffectManager();
  eng::GameObject* GetAutoDespawnEffect(const eng::ObjectTemplate& recipe, float duration);
  // `tint` colours the spark for the attacker; left out, the spark keeps the colour it has.
  void SpawnHitEffect(eng::Vec3 position, std::optional<eng::Color> tint = {});
  void SpawnHitStickEffect(eng::Vec3 position, std::optional<eng::Color> tint = {});
  void SpawnHitKnockDownEffect(eng::Vec3 position, std::optional<eng::Color> tint = {});
  void SpawnGuardedEffect(eng::Vec3 position);
  // A damage number rising from `position`, or lifted clear of one still rising there; null
  // when the pool is gone.
  eng::GameObject* SpawnScoreUp(eng::Vec3 position, int value, const DamageNumberLook& look = {});
  void CreateTeleEffect(eng::Vec3 position);
  // Part of the fight's named operations; nothing calls it yet.
  eng::GameObject* CreateWarningDamage(eng::Vec3 position, float duration);
  void SpawnCounterEffect(eng::Vec3 position);
  void SpawnAt(const eng::ObjectTemplate& recipe, float duration, eng::Vec3 position,
               std::optional<eng::Color> tint = {});

  // Builds the fight's effects before it starts, each spark already carrying its self-removal,
  // so a blow, a pick-up or a boss's mark mid-fight builds nothing. Draws nothing at random.
  void Prewarm(eng::ObjectPool& pool);
  // Gives a pooled effect the self-removal its spawns through GetAutoDespawnEffect use.
  static void AddSelfRemoval(eng::GameObject& effect);

  // A template of one glowing sprite (additive), `size` units wide, tinted.
  static eng::ObjectTemplate GlowTemplate(const char* name, const char* picture, eng::Color tint,
                                          float size);

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  // The damage numbers of the last moment, so one landing on another is lifted above it.
  struct RecentNumber {
    eng::Vec3 Position;
    double Time = -1;
  };
  eng::Vec3 ClearOfRecentNumbers(eng::Vec3 position);
  std::array<RecentNumber, 8> _recentNumbers{};
  std::size_t _nextRecent = 0;
};

}  // namespace torvik
