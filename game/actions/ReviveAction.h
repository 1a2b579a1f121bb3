#pragma once
// The player's revival: a second of charging aura in which the fighter grows to 1.3 times its
// size and turns into the giant ape. No hit reaction starts meanwhile.
#include "game/actions/BaseAction.h"

namespace torvik {

class PlayerController;

class ReviveAction : public BaseAction {
 public:
  bool IsRunning = false;
  float Duration = 0;
  PlayerController* Player = nullptr;
  bool IsTransform = false;

 protected:
  void OnStart() override;
  eng::TaskStatus OnUpdate() override;
};

}  // namespace torvik
