#pragma once
// The sorcerer of level 14: strikes the player's spot with lightning that turns a player caught
// there into candy, teleports away after every third blow, and slides back from every hit, even
// before the fight has started.
#include "game/bosses/BaseBigBoss.h"

namespace torvik {

class BossPudra : public BaseBigBoss {
 public:
  static constexpr float ComboSlide = 3, KnockSlide = 6, UltimateSlide = 10;

 protected:
  void OnStart() override;
  void AfterHit(bool isFighterAttacker, bool isKnowdown, eng::Vec3 damDirect,
                DamSource damSource) override;
};

}  // namespace torvik
