#include "game/core/GameReferences.h"

#include "game/fighters/FighterTemplates.h"

namespace torvik {

GameReferences::GameReferences() {
  CoinItem = FighterTemplates::Coin();
  GayItem = FighterTemplates::Stick();
  HpItem = FighterTemplates::Hp();
  // The barrels, bullets and hazards arrive with the features that use them; until then their
  // templates build empty objects.
  for (eng::ObjectTemplate* t : {&BulletPrefab, &NormalBarrel, &RedBarrel, &BlueBarrel, &RollBarrel,
                                 &FireBullet, &ObjAttackSurja, &ObjAttackFrizzeLaser, &ObjAttackFireOrb,
                                 &SpitFire, &BubblePudra, &SpikeTrap, &FireTrap, &BigFireBall})
    t->Build = [](eng::GameObject&) {};
}

}  // namespace torvik
