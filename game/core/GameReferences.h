#pragma once
// Templates of the pooled objects of a fight, in one place: the bullets, the three pick-ups, the
// barrels and the hazards (those of later features stay empty until they exist).
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "game/skills/SkillTemplates.h"

namespace torvik {

class GameReferences : public eng::Component {
 public:
  static inline GameReferences* Instance = nullptr;

  eng::ObjectTemplate BulletPrefab, CoinItem, GayItem, HpItem, NormalBarrel, RedBarrel, BlueBarrel,
      RollBarrel, FireBullet, ObjAttackSurja, ObjAttackFrizzeLaser, ObjAttackFireOrb, SpitFire,
      BubblePudra, SpikeTrap, FireTrap, BigFireBall;
  // The bursts of the barrels and boxes and the glow a trap gives before it strikes.
  eng::ObjectTemplate HazardFireBlast, HazardIceBlast, HazardBoxBurst, HazardTrapAlert;
  // What the big fire ball bursts into.
  eng::ObjectTemplate BigBallExplosion;

  // The projectiles of ultimates and ki blasts, found by the names the ultimate catalogue uses.
  SkillTemplates Skills;
  const eng::ObjectTemplate* FindSkill(std::string_view name) const { return Skills.Find(name); }

  GameReferences();

 protected:
  void OnCreated() override { Instance = this; }
  void OnDestroyed() override {
    if (Instance == this) Instance = nullptr;
  }
};

}  // namespace torvik
