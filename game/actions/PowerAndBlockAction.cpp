/*
 * Starts the counter animation on the first tick in the state, then waits out its length while
 * watching the Guard control, whose release decides the state that follows.
 */
#include "game/actions/PowerAndBlockAction.h"

#include "game/controls/FightControls.h"
#include "game/fighters/AnimController.h"
#include "game/fighters/BaseEnemy.h"

namespace torvik {

eng::TaskStatus PowerAndBlockAction::OnUpdate() {
  BaseEnemy& o = *Owner;
  if (o.characterState != CharacterState::CounterPrepare) return eng::TaskStatus::Success;
  if (CheckBreakState()) return eng::TaskStatus::Failure;
  if (!IsRunning) {
    o.AnimController->StopMoveFx();
    IsRunning = true;
    o.AnimController->Play(o.anim.counter, 1);
    Duration = o.AnimController->GetAnimLeng(o.anim.counter);
    IsPress = true;
  }
  // IsPress is raised only at the start, so one release is enough: pressing Guard again during the
  // stance does not bring the guard back.
  if (IsReleased(FightControls::Guard)) IsPress = false;
  if (Duration > 0) {
    Duration -= DeltaTime();
    return eng::TaskStatus::Running;
  }
  o.AnimController->PlayLoop(o.anim.idle);
  o.characterState = IsPress ? CharacterState::BlockDam : CharacterState::None;
  IsRunning = false;
  return eng::TaskStatus::Success;
}

}  // namespace torvik
