#pragma once
// State Tele: vanishes for the length of the teleport animation and lands 4 or 5 units beside the
// camera centre, where a marker shows it coming. The state is left for the next decision.
#include "engine/math/Vec.h"
#include "game/actions/BaseAction.h"

namespace torvik {

class EnemyTeleAction : public BaseAction {
 public:
  bool IsRunning = false;
  float CurTime = 0;
  eng::Vec3 NextPosition{};

 protected:
  void OnStart() override { IsRunning = false; }
  eng::TaskStatus OnUpdate() override;
};

}  // namespace torvik
