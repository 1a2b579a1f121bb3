#pragma once
// The strike after a teleport dash: one attack whose first hit event carries the fighter to
// the far side of its knocked-down victim and knocks it down again.
#include "game/actions/BaseAction.h"

namespace torvik {

class TeleAttackAction : public BaseAction {
 public:
  float Duration = 0;
  bool IsRunning = false;

 protected:
  void OnStart() override { IsRunning = false; }
  eng::TaskStatus OnUpdate() override;
};

}  // namespace torvik
