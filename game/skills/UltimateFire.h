#pragma once
// A flaming projectile thrown slightly downwards the way its owner faces. It burns one fighter
// at a time for 5 every 0.2 s, stopping it and latching onto the first one ahead; after its
// fifth hit every fighter in it takes 10 with a knock-down on every tick. Big bosses are left
// alone: only fighters with the full fighter body burn.
#include "game/skills/FireBallFlight.h"

namespace torvik {

class UltimateFire : public FireBallFlight {
 public:
  float YValue = -0.3f;

  UltimateFire() : FireBallFlight({1.1f, 1.0f}, false) {}
  void StartSkill(BaseEnemy* owner) override;

 protected:
  void CheckDamage() override;
};

}  // namespace torvik
