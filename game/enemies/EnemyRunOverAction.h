#pragma once
// An enemy that runs across the screen and leaves 2 units beyond the far edge, unless it is hit
// on the way; then the rest of its tree takes over.
#include "engine/math/Vec.h"
#include "game/actions/BaseAction.h"

namespace torvik {

class EnemyRunOverAction : public BaseAction {
 public:
  bool RunToLeft = false;
  eng::Vec3 Offset{};
  bool IsRunning = false;

 protected:
  void OnStart() override;
  eng::TaskStatus OnUpdate() override;
};

}  // namespace torvik
