/*
 * Builds the candidates through nested gates, first camera, then height, then attack slot, and
 * draws one.
 */
#include "game/enemies/Boss1Input.h"

#include "game/fighters/BaseEnemy.h"
#include "game/fighters/CharacterHp.h"

namespace torvik {

using eng::TaskStatus;
using S = CharacterState;

TaskStatus Boss1Input::OnUpdate() {
  BaseEnemy& o = *Owner;
  listActionCanDo.clear();
  AddBlockDam(10, 0);
  AddKiUp();
  // Walking depends on the combo timer, not on one of its own.
  if (Now() - o.LastTimeCombo > 4) AddMoving(MovingPercent);
  if (CheckIsInsideCamera()) {
    AddIdle(10, 5);
    if (CheckIsSameYWithTarget()) {
      AddDash(10, 8);
      if (o.IsInAttack) {
        // Distance splits the attacks, so ranged and close ones never share a list.
        if (IsFar()) {
          AddNormalSkill(SkillPercent, SkillDelay);
          AddUltimate(UltimatePercent, UltimateDelay);
        } else {
          AddComboAttack(ComboPercent, ComboDelay);
        }
      }
    }
  }
  return CommonDraw();
}

}  // namespace torvik
