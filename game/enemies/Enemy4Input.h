#pragma once
// A waiting fighter: it walks only once its target is nearer than 5, then strikes or blasts with a
// slot; farther away it charges or idles.
#include "engine/bt/FieldSet.h"
#include "game/enemies/BaseEnemyInput.h"

namespace torvik {

class Enemy4Input : public BaseEnemyInput {
 public:
  float DelayNormalSkill = 5;
  static void DeclareFields(eng::FieldSet<Enemy4Input>& f) {
    f.Float("DelayNormalSkill", &Enemy4Input::DelayNormalSkill);
  }

 protected:
  eng::TaskStatus OnUpdate() override;
};

}  // namespace torvik
