/*
 * Loops the walk animation while a half-second timer runs, then frees both the state and the flag.
 */
#include "game/actions/WalkStickAction.h"

#include "game/core/GameConfig.h"
#include "game/fighters/AnimController.h"
#include "game/fighters/BaseEnemy.h"

namespace torvik {

using eng::TaskStatus;

TaskStatus WalkStickAction::OnUpdate() {
  BaseEnemy& o = *Owner;
  if (o.characterState != CharacterState::WalkStick) return TaskStatus::Success;
  if (CheckBreakState()) return TaskStatus::Failure;
  if (!IsRunning) {
    o.AnimController->PlayLoop(GameConfig::WalkStick);
    Duration = 0.5f;
    IsRunning = true;
  }
  if (Duration >= 0) {
    Duration -= DeltaTime();
    return TaskStatus::Running;
  }
  // PlayerMoveAction moves nobody while this flag is up, so the stick would stay dead if it were
  // left set.
  o.IsWalkStick = false;
  o.characterState = CharacterState::None;
  IsRunning = false;
  return TaskStatus::Success;
}

}  // namespace torvik
