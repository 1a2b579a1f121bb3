#include "game/enemies/Enemy1Input.h"

#include "game/fighters/BaseEnemy.h"
#include "game/fighters/CharacterHp.h"

namespace torvik {

using eng::TaskStatus;
using S = CharacterState;

TaskStatus Enemy1Input::OnUpdate() {
  BaseEnemy& o = *Owner;
  if (o.IsTakeDam) return TaskStatus::Failure;
  listActionCanDo.clear();
  double now = Now();
  if (o.IsInAttack) {
    if (IsFar() || now - o.LastTimeCombo < 3)
      Append(S::Moving);
    else if (Roll(80))
      Append(S::AttackCombo);
  }
  // This recipe lets an idle through when the delay is exactly reached.
  if (!NeedMove() && now - o.LastTimeIdle >= o.EnemyLevel.DelayIdle) Append(S::Idle);
  if (IsMaxKi()) Append(S::Ulitimate);
  return CommonDraw();
}

}  // namespace torvik
