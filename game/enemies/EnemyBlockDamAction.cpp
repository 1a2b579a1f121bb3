/*
 * Holds a guard for a random time: the first tick raises it through RunBlockState, later ticks
 * count _curTime down, and expiry lowers it and sets the state back to None.
 */
#include "game/enemies/EnemyBlockDamAction.h"

#include "engine/platform/Random.h"
#include "game/fighters/BaseEnemy.h"

namespace torvik {

using eng::TaskStatus;

TaskStatus EnemyBlockDamAction::OnUpdate() {
  BaseEnemy& o = *Owner;
  if (o.characterState != CharacterState::BlockDam) return TaskStatus::Success;
  if (o.IsDead) return TaskStatus::Failure;
  if (!IsRunning) {
    Duration = eng::Random::Global().Range(0.8f, 1.f);
    IsRunning = true;
    o.RunBlockState();
    _curTime = Duration;
    o.UpdateFacing();
  }
  // The tick that raises the guard already spends its own DeltaTime.
  _curTime -= DeltaTime();
  if (_curTime > 0) return TaskStatus::Running;
  o.StopBlockState();
  o.characterState = CharacterState::None;
  return TaskStatus::Success;
}

}  // namespace torvik
