#pragma once
// The decision node of the player's tree: turns the controls into the fighter's next state,
// and charges ki while "Gong" is held.
#include "game/actions/BaseAction.h"

namespace torvik {

class PlayerInput : public BaseAction {
 public:
  bool IsRunning = false;
  float CountTime1 = 0;
  float TimeToChangeToLoopAnim = 0;
  bool IsRunLoopAnim = false;
  bool IsUpKi = false;

 protected:
  void OnStart() override;
  eng::TaskStatus OnUpdate() override;

 private:
  void ResetCharging();
  void StopShake();
};

}  // namespace torvik
