#pragma once
// Plays the pick-up animation in state PickUp.
#include "game/actions/BaseAction.h"

namespace torvik {

class CharaterHitGay : public BaseAction {
 public:
  bool IsRunning = false;
  float CurTime = 0;

 protected:
  void OnStart() override { IsRunning = false; }
  eng::TaskStatus OnUpdate() override;
};

}  // namespace torvik
