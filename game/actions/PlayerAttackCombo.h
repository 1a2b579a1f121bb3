#pragma once
// One basic attack per press of "Attack"; the chain advances while presses come after an attack
// ends and within 1 s of its start.
#include "game/actions/BaseAction.h"

namespace torvik {

class PlayerAttackCombo : public BaseAction {
 public:
  float Duration = 0;
  float Duration2 = 0;
  bool IsRunning = false;
  float ComboCountDown = 0;

 protected:
  void OnStart() override;
  eng::TaskStatus OnUpdate() override;
};

}  // namespace torvik
