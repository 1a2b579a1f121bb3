#pragma once
// The teleporter that also throws its ultimate at random: as Enemy5Input, with an ultimate ticket
// at full ki or in 30 of 100 decisions.
#include "engine/bt/FieldSet.h"
#include "game/enemies/BaseEnemyInput.h"

namespace torvik {

class EnemyKraddInputAction : public BaseEnemyInput {
 public:
  float DelayNormalSkill = 5;
  bool IsBigBoss = false;
  static void DeclareFields(eng::FieldSet<EnemyKraddInputAction>& f) {
    f.Float("DelayNormalSkill", &EnemyKraddInputAction::DelayNormalSkill);
    f.Bool("IsBigBoss", &EnemyKraddInputAction::IsBigBoss);
  }

 protected:
  eng::TaskStatus OnUpdate() override;
};

}  // namespace torvik
