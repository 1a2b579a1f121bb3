#pragma once
// A boss's reaction to a blow: the hit animation (or, with `isUseKnock`, a knock-down and its
// fall) and a red flash. Fails when the boss is not hurt, and drops the hit when an attack is
// due, so a boss in its rhythm is not stunned by every blow.
#include "game/bosses/BaseBigBossAction.h"
#include "game/fighters/CharacterAnimName.h"

namespace torvik {

class BigBossHit : public BaseBigBossAction {
 public:
  bool isRunning = false;
  float duration = 0;
  bool isUseKnock = false;
  CharacterAnimName anim;

  template <class F>
  static void DeclareFields(F& f) {
    f.Bool("isUseKnock", &BigBossHit::isUseKnock);
  }

 protected:
  void OnAwake() override;
  void OnStart() override;
  eng::TaskStatus OnUpdate() override;
};

}  // namespace torvik
