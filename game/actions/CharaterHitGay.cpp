/*
 * Plays the pick-up clip once, counting its length down in CurTime, then returns the fighter to
 * the idle loop and state None. A blow, freeze or candy state fails it midway.
 */
#include "game/actions/CharaterHitGay.h"

#include "game/fighters/AnimController.h"
#include "game/fighters/BaseEnemy.h"

namespace torvik {

eng::TaskStatus CharaterHitGay::OnUpdate() {
  BaseEnemy& o = *Owner;
  // Any other state ends the task at once.
  if (o.characterState != CharacterState::PickUp) return eng::TaskStatus::Success;
  if (CheckBreakState()) return eng::TaskStatus::Failure;
  if (!IsRunning) {
    IsRunning = true;
    o.AnimController->Play(o.anim.pickup, 1);
    CurTime = o.AnimController->GetAnimLeng(o.anim.pickup);
  }
  CurTime -= DeltaTime();
  if (CurTime > 0) return eng::TaskStatus::Running;
  o.AnimController->PlayLoop(o.anim.idle);
  o.characterState = CharacterState::None;
  IsRunning = false;
  return eng::TaskStatus::Success;
}

}  // namespace torvik
