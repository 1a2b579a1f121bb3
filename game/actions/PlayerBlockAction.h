#pragma once
// Guarding: holds the guard until "Guard" is released.
#include "game/actions/BaseAction.h"

namespace torvik {

class PlayerBlockAction : public BaseAction {
 public:
  bool IsRunning = false;

 protected:
  void OnStart() override { IsRunning = false; }
  eng::TaskStatus OnUpdate() override;
};

}  // namespace torvik
