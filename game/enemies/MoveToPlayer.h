#pragma once
// State MoveToTarget: a tournament opponent walks up to the player, for at most 3 s.
#include "engine/math/Vec.h"
#include "game/actions/BaseAction.h"

namespace eng {
class Transform;
}

namespace torvik {

class MoveToPlayer : public BaseAction {
 public:
  bool IsRunning = false;
  eng::Transform* Target = nullptr;
  eng::Vec3 direct{};
  double startTimeMove = 0;

 protected:
  void OnStart() override;
  eng::TaskStatus OnUpdate() override;
};

}  // namespace torvik
