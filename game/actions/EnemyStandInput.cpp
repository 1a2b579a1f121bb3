/*
 * Updates the fighter's facing and loops its idle, all within one update; a blow, freeze or candy
 * state fails it before anything is changed.
 */
#include "game/actions/EnemyStandInput.h"

#include "game/fighters/AnimController.h"
#include "game/fighters/BaseEnemy.h"

namespace torvik {

eng::TaskStatus EnemyStandInput::OnUpdate() {
  BaseEnemy& o = *Owner;
  if (CheckBreakState()) return eng::TaskStatus::Failure;
  o.UpdateFacing();
  o.characterState = CharacterState::Idle;
  o.AnimController->PlayLoop(o.anim.idle);
  return eng::TaskStatus::Success;
}

}  // namespace torvik
