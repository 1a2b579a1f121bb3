#pragma once
// A teleporter: it seldom walks, jumps next to the player every 5 s, and strikes or blasts with a
// slot (or always, as a big boss).
#include "engine/bt/FieldSet.h"
#include "game/enemies/BaseEnemyInput.h"

namespace torvik {

class Enemy5Input : public BaseEnemyInput {
 public:
  float DelayNormalSkill = 5;
  bool IsBigBoss = false;
  static void DeclareFields(eng::FieldSet<Enemy5Input>& f) {
    f.Float("DelayNormalSkill", &Enemy5Input::DelayNormalSkill);
    f.Bool("IsBigBoss", &Enemy5Input::IsBigBoss);
  }

 protected:
  eng::TaskStatus OnUpdate() override;
};

}  // namespace torvik
