/*
 * Draws a boss's next state from rolls whose chances grow with ActiveTime.
 */
#include "game/enemies/Boss7Input.h"

#include "game/fighters/BaseEnemy.h"
#include "game/fighters/CharacterHp.h"

namespace torvik {

using eng::TaskStatus;
using S = CharacterState;

TaskStatus Boss7Input::OnUpdate() {
  BaseEnemy& o = *Owner;
  listActionCanDo.clear();
  // Cut to whole points: 41 s gives 20, so walking rolls at 70 and the dash at 30. From 98 s on, a
  // walking roll cannot fail.
  int a = static_cast<int>(o.ActiveTime * 0.5f);
  AddBlockDam(10, 0);
  AddKiUp();
  if (Now() - o.LastTimeCombo > 4) AddMoving(a + 50);
  if (CheckIsInsideCamera()) {
    AddIdle(10, 5);
    if (CheckIsSameYWithTarget()) {
      AddDash(a + 10, 8);
      if (o.IsInAttack) {
        if (IsFar()) {
          AddNormalSkill(100, 5);
          AddUltimate(a + 50, 8);
        } else {
          AddComboAttack(2 * a + 30, 5);
        }
      }
    }
  }
  AddTele(5, 0);
  return CommonDraw();
}

}  // namespace torvik
