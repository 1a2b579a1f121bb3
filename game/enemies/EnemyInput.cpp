/*
 * Builds the ticket list for one decision from reach, ki and the time since each action was last
 * used, then hands it to CommonDraw. Ki attacks need both the ki and an expired delay.
 */
#include "game/enemies/EnemyInput.h"

#include "game/fighters/BaseEnemy.h"
#include "game/fighters/CharacterHp.h"

namespace torvik {

using eng::TaskStatus;
using S = CharacterState;

TaskStatus EnemyInput::OnUpdate() {
  BaseEnemy& o = *Owner;
  if (o.IsTakeDam) return TaskStatus::Failure;
  listActionCanDo.clear();
  double now = Now();
  // Without a CharacterHp both values are 0, and 0 < 0 adds no KiUp ticket.
  float ki = o.CharacterHp ? o.CharacterHp->CurKi : 0.f;
  float maxKi = o.CharacterHp ? o.CharacterHp->MaxKi : 0.f;
  const auto& level = o.EnemyLevel;
  const auto& infor = o.CharacterInfor;
  if (!IsFar() && now - o.LastTimeCombo >= 2) Append(S::AttackCombo);
  Append(S::Moving);
  if (ki < maxKi * 0.5f) Append(S::KiUp);
  if (!NeedMove()) {
    if (now - o.LastTimeIdle >= level.DelayIdle) {
      // Repeated entries act as weight: with only Moving beside them, Idle holds 3 of the 4
      // tickets.
      Append(S::Idle);
      Append(S::Idle);
      Append(S::Idle);
    }
    if (CanAttackFromADistance()) {
      if (ki >= static_cast<float>(infor.UltimateKi) &&
          now - o.LastTimeUltimtate >= level.DelayUltimate)
        Append(S::Ulitimate);
      if (ki >= static_cast<float>(infor.NormalSkillKi) &&
          now - o.LastTimeNormalSkill >= level.DelayNormalSkill)
        Append(S::NormalSkill);
      if (ki >= static_cast<float>(infor.DashKi) && CheckNeedADash() &&
          now - o.LastTimeDash >= level.DelayDash)
        Append(S::Dash);
    }
  }
  return CommonDraw();
}

}  // namespace torvik
