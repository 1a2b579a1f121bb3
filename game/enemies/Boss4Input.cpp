/*
 * Draws a boss's next state from timed rolls; while the fighter is hurt it fails and leaves
 * characterState as it was.
 */
#include "game/enemies/Boss4Input.h"

#include "game/fighters/BaseEnemy.h"
#include "game/fighters/CharacterHp.h"

namespace torvik {

using eng::TaskStatus;
using S = CharacterState;

TaskStatus Boss4Input::OnUpdate() {
  BaseEnemy& o = *Owner;
  if (o.IsTakeDam) return TaskStatus::Failure;
  listActionCanDo.clear();
  AddKiUp();
  AddBlockDam(5, 0);
  if (Now() - o.LastTimeCombo > 4) AddMoving(100);
  if (CheckIsInsideCamera()) {
    AddIdle(100, 5);
    if (CheckIsSameYWithTarget() && o.IsInAttack) {
      if (IsFar()) {
        AddNormalSkill(30, 5);
        AddUltimate(30, 5);
      } else {
        AddComboAttack(50, 5);
      }
    }
  }
  // Outside the camera and height gates, so it can be a candidate wherever the boss stands.
  AddTele(100, 3);
  return CommonDraw();
}

}  // namespace torvik
