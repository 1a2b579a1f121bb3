#include "game/enemies/Enemy4Input.h"

#include "game/fighters/BaseEnemy.h"
#include "game/fighters/CharacterHp.h"

namespace torvik {

using eng::TaskStatus;
using S = CharacterState;

TaskStatus Enemy4Input::OnUpdate() {
  BaseEnemy& o = *Owner;
  if (o.IsTakeDam) return TaskStatus::Failure;
  listActionCanDo.clear();
  double now = Now();
  float d = GetXDistance();
  if (d < 5) {
    Append(S::Moving);
    if (o.IsInAttack) {
      AddComboAttack(40, 5);
      if (d >= 1) AddNormalSkill(80, DelayNormalSkill);
    }
  } else if (d <= 5 && o.IsInAttack) {
    // The far band ends where it starts: only a target exactly 5 away draws a blast here.
    AddNormalSkill(80, DelayNormalSkill);
  }
  if (IsMaxKi()) Append(S::Ulitimate);
  if (!NeedMove() && now - o.LastTimeIdle >= o.EnemyLevel.DelayIdle) Append(S::Idle);
  AddBlockDam(10, 0);
  AddKiUp();
  return CommonDraw();
}

}  // namespace torvik
