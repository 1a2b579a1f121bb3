/*
 * Rebuilds the list of possible actions on each update from the round row found in OnAwake, then
 * returns what CommonDraw makes of it.
 */
#include "game/enemies/TournamentEnemyInputAction.h"

#include "engine/scene/GameObject.h"
#include "game/enemies/TournamentInfor.h"
#include "game/fighters/BaseEnemy.h"
#include "game/fighters/CharacterHp.h"

namespace torvik {

using eng::TaskStatus;
using S = CharacterState;

void TournamentEnemyInputAction::OnAwake() {
  BaseEnemyInput::OnAwake();
  if (Owner) tournamentInfor = Owner->GetGameObject().GetComponent<TournamentInfor>();
}

TaskStatus TournamentEnemyInputAction::OnUpdate() {
  BaseEnemy& o = *Owner;
  // An opponent placed without its round row fights with a row of zeros rather than not at all.
  static const TournamentRownData noRow{};
  const TournamentRownData& r = tournamentInfor ? tournamentInfor->Data : noRow;
  // Emptied first, so that nothing offered on an earlier tick can still be drawn.
  listActionCanDo.clear();
  AddKiUp();
  if (Now() - o.LastTimeCombo > r.ComboDelay) AddMoving(r.Moving);
  if (CheckIsInsideCamera()) {
    AddIdle(r.Idle, r.IdleDelay);
    if (CheckIsSameYWithTarget()) {
      AddBlockDam(r.Block, 0);
      AddDash(r.Dash, r.DashDelay);
      if (IsFar()) {
        AddUltimate(r.Ultimate, r.UltimateDelay);
        AddNormalSkill(r.NormalSkill, r.NormalSkillDelay);
      } else {
        // Up close each skill must first pass its own separate draw below 30; the combo needs no
        // such draw and is offered only at this range.
        if (DrawPercent() < 30) AddUltimate(r.Ultimate, r.UltimateDelay);
        if (DrawPercent() < 30) AddNormalSkill(r.NormalSkill, r.NormalSkillDelay);
        AddComboAttack(r.Combo, r.ComboDelay);
      }
    }
  }
  // Outside the camera test, so it is offered off screen as well.
  AddTele(r.Tele, r.TeleDelay);
  return CommonDraw();
}

}  // namespace torvik
