/*
 * Runs the candy state as two countdowns, one fixed and one as long as its clip, restoring idle at
 * the end.
 */
#include "game/enemies/CandyAction.h"

#include "game/fighters/AnimController.h"
#include "game/fighters/BaseEnemy.h"

namespace torvik {

using eng::TaskStatus;

TaskStatus CandyAction::OnUpdate() {
  BaseEnemy& o = *Owner;
  if (!o.IsCandy || o.IsDead) return TaskStatus::Failure;
  FlashOffHit();
  // OnStart only clears the flag, so the first tick that passes the guard sets up the phase.
  if (!isRunning) {
    isRunning = true;
    State = CandyState::ToCandy;
    o.AnimController->Play(CandyAnim, 1);
    duration = CandyTime;
  }
  duration -= DeltaTime();
  if (duration > 0) return TaskStatus::Running;
  if (State == CandyState::ToCandy) {
    State = CandyState::ToNormal;
    o.AnimController->Play(CandyAnim2, 1);
    duration = o.AnimController->GetAnimLeng(CandyAnim2);
  } else {
    o.AnimController->PlayLoop(o.anim.idle);
    // This tick still answers Running; the next one fails at the guard.
    o.IsCandy = false;
  }
  return TaskStatus::Running;
}

}  // namespace torvik
