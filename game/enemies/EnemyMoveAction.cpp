/*
 * Steers the fighter towards its target tick by tick until CheckNeedMoveToTarget reports it has
 * arrived. Losing the target counts as arrival and also leads to Idle, while giving up midway sets
 * None.
 */
#include "game/enemies/EnemyMoveAction.h"

#include "engine/platform/Random.h"
#include "game/core/GameConfig.h"
#include "game/fighters/AnimController.h"
#include "game/fighters/Enemy.h"

namespace torvik {

using eng::TaskStatus;

void EnemyMoveAction::OnAwake() {
  BaseAction::OnAwake();
  _enemy = dynamic_cast<Enemy*>(Owner);
}

TaskStatus EnemyMoveAction::OnUpdate() {
  BaseEnemy& o = *Owner;
  if (o.characterState != CharacterState::Moving) return TaskStatus::Success;
  if (o.IsTakeDam) return TaskStatus::Failure;
  if (!IsRunning) {
    IsRunning = true;
    o.IsMove = false;
    o.UpdateFacing();
    curTime = MaxTimeToDesition;
  }
  o.AnimController->StopMoveFx();
  if (!o.CheckNeedMoveToTarget(GameConfig::AttackRange) || !o.Target) {
    if (_enemy) _enemy->RandomMoveAnim();
    o.characterState = CharacterState::Idle;
    return TaskStatus::Success;
  }
  eng::Vec3 v = o.Target->GetTransform().Position() - o.GetTransform().Position();
  // Depth weighs tenfold, so the fighter lines up with its target before closing in.
  v.y *= 10;
  v.z = 0;
  // An offset of 4 across and 0.5 in depth becomes 4 and 5, so the step leans towards depth;
  // normalising keeps the weighting from changing the speed.
  o.Move(v.Normalized());
  if (curTime <= 0) {
    if (eng::Random::Global().Range(0, 100) <= 50) {
      o.characterState = CharacterState::None;
      return TaskStatus::Success;
    }
    curTime = MaxTimeToDesition;
  }
  curTime -= DeltaTime();
  return TaskStatus::Running;
}

}  // namespace torvik
