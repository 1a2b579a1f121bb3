#pragma once
// The dash: an impulse of 40 in the facing direction for 20 ki, or, within 0.8 s of a combo
// step whose knock-down victim still stands, a teleport for 50 ki that the teleport strike ends.
#include "game/actions/BaseAction.h"

namespace torvik {

enum class PlayerDashState : std::int32_t { Dash = 0, Tele = 1 };

class PlayerDashAction : public BaseAction {
 public:
  float Duration = 0;
  bool IsRunning = false;
  PlayerDashState state = PlayerDashState::Dash;
  bool isTele = false;

 protected:
  void OnStart() override { IsRunning = false; }
  eng::TaskStatus OnUpdate() override;

 private:
  // The plain dash is over: the body stops, its effects go, blows land again.
  static void EndDash(BaseEnemy& owner);
};

}  // namespace torvik
