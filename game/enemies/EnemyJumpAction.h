#pragma once
// State Jump: a guarded sidestep leap of 0.4 s to 2 or 3 units beside the camera centre, landing
// exactly on its mark. It leaves the state in place for the next decision to overwrite.
#include "engine/math/Vec.h"
#include "game/actions/BaseAction.h"

namespace torvik {

class EnemyJumpAction : public BaseAction {
 public:
  bool IsRunning = false;
  float CurTime = 0;
  eng::Vec3 NextPosition{};

 protected:
  void OnStart() override { IsRunning = false; }
  eng::TaskStatus OnUpdate() override;
};

}  // namespace torvik
