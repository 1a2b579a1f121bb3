/*
 * Rebuilds the ticket list on each decision from the distance to the target, then leaves the
 * choice to CommonDraw. A fighter taking damage fails before the list is touched.
 */
#include "game/enemies/Enemy6Input.h"

#include "game/fighters/BaseEnemy.h"
#include "game/fighters/CharacterHp.h"

namespace torvik {

using eng::TaskStatus;
using S = CharacterState;

TaskStatus Enemy6Input::OnUpdate() {
  BaseEnemy& o = *Owner;
  if (o.IsTakeDam) return TaskStatus::Failure;
  listActionCanDo.clear();
  double now = Now();
  float d = GetXDistance();
  if (d >= 6) {
    // Between 6 and 9 without an attack slot, neither branch adds a ticket, so only the shared
    // tickets below can fill the list.
    if (d > 9)
      Append(S::Moving);
    else if (o.IsInAttack)
      AddNormalSkill(80, DelayNormalSkill);
  } else {
    Append(S::Moving);
    if (o.IsInAttack) {
      AddComboAttack(40, 5);
      if (d >= 1) AddNormalSkill(80, DelayNormalSkill);
    }
  }
  if (now - o.LastTimeIdle >= o.EnemyLevel.DelayIdle) Append(S::Idle);
  AddBlockDam(10, 0);
  AddKiUp();
  if (IsMaxKi()) Append(S::Ulitimate);
  return CommonDraw();
}

}  // namespace torvik
