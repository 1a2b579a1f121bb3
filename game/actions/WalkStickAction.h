#pragma once
// The short walk with a stick on slow maps: half a second of "walk_stick", then the fighter is
// free again. Serves the player's tree and computer-driven ones.
#include "game/actions/BaseAction.h"

namespace torvik {

class WalkStickAction : public BaseAction {
 public:
  bool IsRunning = false;
  float Duration = 0;

 protected:
  void OnStart() override { IsRunning = false; }
  eng::TaskStatus OnUpdate() override;
};

}  // namespace torvik
