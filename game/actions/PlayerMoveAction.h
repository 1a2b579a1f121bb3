#pragma once
// Walks the player's fighter by the stick, up to 1 unit short of the camera's limits. Answers
// Failure every tick so the tree goes on to the action tasks.
#include "game/actions/BaseAction.h"

namespace torvik {

class PlayerMoveAction : public BaseAction {
 public:
  float LeftBoundary = -1000;
  float RightBoundary = 1000;

 protected:
  eng::TaskStatus OnUpdate() override;
};

}  // namespace torvik
