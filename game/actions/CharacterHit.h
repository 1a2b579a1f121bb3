#pragma once
// Plays what a hit did to a fighter: a stagger, a knock-down with fall and stand-up, or death.
// Answers Failure when the reaction is over, so the tree goes back to choosing.
#include "engine/tween/TweenManager.h"
#include "game/actions/BaseAction.h"

namespace torvik {

enum class eHitState : std::int32_t {
  None = 0,
  NormalHit = 1,
  Knockdown = 2,
  Knockdown2 = 3,
  Dead = 4
};

class CharacterHit : public BaseAction {
 public:
  bool IsRunning = false;
  bool IsEnterState = false;
  bool IsStandup = false;
  bool IsNga = false;
  eHitState HitState = eHitState::None;
  float StartTime = 0;
  float WaitDuration = 0;
  bool RunIdleSauHit = false;
  bool inHit = false;
  eng::TweenHandle delayTween;

 protected:
  void OnStart() override;
  eng::TaskStatus OnUpdate() override;

 private:
  eng::TaskStatus NormalHit();
  eng::TaskStatus Knockdown(bool isTeleport);
  eng::TaskStatus Dead();
  void ResetToIdle();
};

}  // namespace torvik
