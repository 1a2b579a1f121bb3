#include "game/core/GameReferences.h"

#include "game/core/EffectManager.h"
#include "game/fighters/FighterTemplates.h"
#include "game/hazards/BigFireBall.h"
#include "game/hazards/HazardTemplates.h"

namespace torvik {

GameReferences::GameReferences() {
  CoinItem = FighterTemplates::Coin();
  GayItem = FighterTemplates::Stick();
  HpItem = FighterTemplates::Hp();
  BulletPrefab = Skills.EnemyBullet();
  // The barrels, bullets and hazards arrive with the features that use them; until then their
  // templates build empty objects.
  for (eng::ObjectTemplate* t : {&NormalBarrel, &RedBarrel, &BlueBarrel, &RollBarrel, &FireBullet,
                                 &ObjAttackSurja, &ObjAttackFrizzeLaser, &ObjAttackFireOrb,
                                 &SpitFire, &BubblePudra, &SpikeTrap, &FireTrap, &BigFireBall})
    t->Build = [](eng::GameObject&) {};
  HazardTemplates::Fill(*this);
  BigBallExplosion = EffectManager::GlowTemplate("BigBallExplosion", "hz_bigball_blast",
                                                 eng::Color::Hex(0xFF9A3A), 1.f);
  BigFireBall = torvik::BigFireBall::Template(&BigBallExplosion);
}

}  // namespace torvik
