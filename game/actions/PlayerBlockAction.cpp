/*
 * Raises the guard once on entry and stays Running until the update in which Guard is released,
 * then lowers it and sets state None.
 */
#include "game/actions/PlayerBlockAction.h"

#include "game/controls/FightControls.h"
#include "game/fighters/BaseEnemy.h"

namespace torvik {

eng::TaskStatus PlayerBlockAction::OnUpdate() {
  BaseEnemy& o = *Owner;
  if (o.characterState != CharacterState::BlockDam) return eng::TaskStatus::Success;
  if (CheckBreakState()) return eng::TaskStatus::Failure;
  if (!IsRunning) {
    IsRunning = true;
    o.RunBlockState();
  }
  if (!IsReleased(FightControls::Guard)) return eng::TaskStatus::Running;
  o.StopBlockState();
  o.characterState = CharacterState::None;
  IsRunning = false;
  return eng::TaskStatus::Success;
}

}  // namespace torvik
