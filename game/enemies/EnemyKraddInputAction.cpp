/*
 * Fills the ticket list for one decision and passes it to CommonDraw, failing first if the fighter
 * is taking damage.
 */
#include "game/enemies/EnemyKraddInputAction.h"

#include "game/fighters/BaseEnemy.h"
#include "game/fighters/CharacterHp.h"

namespace torvik {

using eng::TaskStatus;
using S = CharacterState;

TaskStatus EnemyKraddInputAction::OnUpdate() {
  BaseEnemy& o = *Owner;
  if (o.IsTakeDam) return TaskStatus::Failure;
  listActionCanDo.clear();
  float d = GetXDistance();
  // A big boss may strike without holding a slot, but its blast still needs a distance of at least
  // 1.
  if (o.IsInAttack || IsBigBoss) {
    AddComboAttack(40, 5);
    if (d >= 1) AddNormalSkill(30, DelayNormalSkill);
  }
  // Short-circuit: the extra draw is made only below full ki.
  if (IsMaxKi() || DrawPercent() < 30) Append(S::Ulitimate);
  AddMoving(10);
  AddIdle(100, o.EnemyLevel.DelayIdle);
  AddBlockDam(5, 0);
  AddKiUp();
  AddTele(100, 5);
  return CommonDraw();
}

}  // namespace torvik
