#include "game/enemies/Enemy5Input.h"

#include "game/fighters/BaseEnemy.h"
#include "game/fighters/CharacterHp.h"

namespace torvik {

using eng::TaskStatus;
using S = CharacterState;

TaskStatus Enemy5Input::OnUpdate() {
  BaseEnemy& o = *Owner;
  if (o.IsTakeDam) return TaskStatus::Failure;
  listActionCanDo.clear();
  float d = GetXDistance();
  if (o.IsInAttack || IsBigBoss) {
    AddComboAttack(40, 5);
    if (d >= 1) AddNormalSkill(30, DelayNormalSkill);
  }
  // Short-circuit: the extra draw is made only below full ki, and only by a recipe that has one.
  if (IsMaxKi() || (_randomUltimatePercent > 0 && DrawPercent() < _randomUltimatePercent))
    Append(S::Ulitimate);
  AddMoving(10);
  AddIdle(100, o.EnemyLevel.DelayIdle);
  AddBlockDam(5, 0);
  AddKiUp();
  AddTele(100, 5);
  return CommonDraw();
}

}  // namespace torvik
