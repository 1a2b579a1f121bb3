#pragma once
// The giant ape of level 7: lobs burning boulders and never takes its eyes off the player.
#include "game/bosses/BaseBigBoss.h"

namespace eng {
class EyeConstraint;
}

namespace torvik {

class BossMonkey : public BaseBigBoss {
 public:
  eng::EyeConstraint* Constraint = nullptr;
  eng::Transform* Player = nullptr;

 protected:
  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace torvik
