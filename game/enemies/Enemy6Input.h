#pragma once
// A gunner: from 6 to 9 units away it blasts with a slot, nearer it closes in and strikes or
// blasts, farther it walks.
#include "engine/bt/FieldSet.h"
#include "game/enemies/BaseEnemyInput.h"

namespace torvik {

class Enemy6Input : public BaseEnemyInput {
 public:
  float DelayNormalSkill = 5;
  static void DeclareFields(eng::FieldSet<Enemy6Input>& f) {
    f.Float("DelayNormalSkill", &Enemy6Input::DelayNormalSkill);
  }

 protected:
  eng::TaskStatus OnUpdate() override;
};

}  // namespace torvik
