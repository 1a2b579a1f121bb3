#pragma once
// Walks in from afar, sidesteps near its target at most every 5 s, strikes or blasts only while
// holding an attack slot; a full ki bar adds an ultimate ticket.
#include "engine/bt/FieldSet.h"
#include "game/enemies/BaseEnemyInput.h"

namespace torvik {

class Enemy3Input : public BaseEnemyInput {
 public:
  float DelayNormalSkill = 5;
  static void DeclareFields(eng::FieldSet<Enemy3Input>& f) {
    f.Float("DelayNormalSkill", &Enemy3Input::DelayNormalSkill);
  }

 protected:
  eng::TaskStatus OnUpdate() override;
};

}  // namespace torvik
