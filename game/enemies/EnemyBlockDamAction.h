#pragma once
// State BlockDam: the guard stance for 0.8 to 1 s. No decision chooses it today; trees carry it
// so that a recipe that appends BlockDam works at once.
#include "game/actions/BaseAction.h"

namespace torvik {

class EnemyBlockDamAction : public BaseAction {
 public:
  bool IsRunning = false;
  float Duration = 1;

 protected:
  void OnStart() override { IsRunning = false; }
  eng::TaskStatus OnUpdate() override;

 private:
  float _curTime = 0;
};

}  // namespace torvik
