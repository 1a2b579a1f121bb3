#pragma once
// A fire ball of the fighters' ultimates: it flies along the aimed direction, burns what it
// touches every 0.1 s and latches onto the first fighter it passes, riding along with it. After
// five ticks (counted whether or not anything was hit) every tick knocks down.
#include "game/skills/FireBallFlight.h"

namespace torvik {

class FireOrb : public FireBallFlight {
 public:
  const char* StartAnim = "start";
  const char* LoopAnim = "loop";

  FireOrb() : FireBallFlight({0.9f, 0.9f}, true) {}
  void StartSkill(BaseEnemy* owner) override;
  void SetDirect(eng::Vec3 direct) override { Direct = direct; }

 protected:
  void CheckDamage() override;
};

}  // namespace torvik
