#pragma once
// The player's ki blast (state NormalSkill, "NormalSkill" with at least 20 ki): pays 20 ki,
// plays the shot and fires one bullet the way the fighter faces, then hands back control.
// Answers Success outside its state and at the end, Failure when hit, else Running.
#include "game/actions/BaseAction.h"

namespace torvik {

class PlayerNormalSkillAction : public BaseAction {
 public:
  bool IsRunning = false;
  float Duration = 0;

 protected:
  void OnStart() override { IsRunning = false; }
  eng::TaskStatus OnUpdate() override;
};

}  // namespace torvik
