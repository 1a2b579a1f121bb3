/*
 * Draws a walker's next state, with distance deciding between a timed jump and a certain extra
 * entry for walking.
 */
#include "game/enemies/Enemy3Input.h"

#include "game/fighters/BaseEnemy.h"
#include "game/fighters/CharacterHp.h"

namespace torvik {

using eng::TaskStatus;
using S = CharacterState;

TaskStatus Enemy3Input::OnUpdate() {
  BaseEnemy& o = *Owner;
  if (o.IsTakeDam) return TaskStatus::Failure;
  listActionCanDo.clear();
  float d = GetXDistance();
  AddMoving(10);
  // A roll at 100 cannot fail, so only the delay decides.
  AddIdle(100, o.EnemyLevel.DelayIdle);
  AddBlockDam(5, 0);
  AddKiUp();
  if (d < 5)
    AddJump(100, 5);
  else
    AddMoving(100);
  if (IsMaxKi()) Append(S::Ulitimate);
  if (o.IsInAttack) {
    // Closer than 1, the slot can add only a combo.
    if (d >= 1) AddNormalSkill(30, DelayNormalSkill);
    AddComboAttack(40, 5);
  }
  return CommonDraw();
}

}  // namespace torvik
