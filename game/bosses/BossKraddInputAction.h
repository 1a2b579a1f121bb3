#pragma once
// Kradd's decision: a hurt boss fails (the tree plays the hit reaction), else it goes on to its
// idle, walk and strike.
#include "game/bosses/BaseBigBossAction.h"

namespace torvik {

class BossKraddInputAction : public BaseBigBossAction {
 public:
  float DelayNormalSkill = 5;

  template <class F>
  static void DeclareFields(F& f) {
    f.Float("DelayNormalSkill", &BossKraddInputAction::DelayNormalSkill);
  }

 protected:
  eng::TaskStatus OnUpdate() override;
};

}  // namespace torvik
