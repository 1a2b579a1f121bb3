/*
 * Runs the blast over several ticks: the first one in the state pays the ki, starts the animation
 * and fires, the next ones count the animation's length down, and the last gives the state back.
 * IsRunning tells the first tick from the rest; OnStart clears it, so a blast cut short by a hit
 * begins anew.
 */
#include "game/actions/PlayerNormalSkillAction.h"

#include "engine/physics/Rigidbody2D.h"
#include "game/core/GameConfig.h"
#include "game/core/GameController.h"
#include "game/fighters/AnimController.h"
#include "game/fighters/BaseEnemy.h"
#include "game/fighters/CharacterHp.h"
#include "game/skills/KiBlast.h"
#include "game/skills/SkillTrace.h"

namespace torvik {

eng::TaskStatus PlayerNormalSkillAction::OnUpdate() {
  BaseEnemy& o = *Owner;
  if (o.characterState != CharacterState::NormalSkill) return eng::TaskStatus::Success;
  if (CheckBreakState()) return eng::TaskStatus::Failure;
  if (!IsRunning) {
    // Ki is tested before anything is spent or played: a fighter short of it leaves the state at
    // once.
    if (!o.CharacterHp || o.CharacterHp->CurKi < GameConfig::NormalSkillKi) {
      o.characterState = CharacterState::None;
      return eng::TaskStatus::Success;
    }
    IsRunning = true;
    o.IsMove = false;
    o.AnimController->StopMoveFx();
    if (o.Rigid) o.Rigid->SetVelocity({0, o.Rigid->Velocity().y});
    o.CharacterHp->SubKi(GameConfig::NormalSkillKi);
    SkillTrace::KiSpent(o, GameConfig::NormalSkillKi, "ki_blast");
    o.AnimController->Play(o.anim.skill0, 1);
    Duration = o.AnimController->GetAnimLeng(o.anim.skill0);
    o.LastTimeNormalSkill = Now();
    if (GameController::Instance) GameController::Instance->PlaySound(FightSound::Counter);
    KiBlast::Fire(o, KiBlast::Damage);
  }
  if (Duration > 0) {
    Duration -= DeltaTime();
    return eng::TaskStatus::Running;
  }
  o.AnimController->PlayLoop(o.anim.idle);
  o.characterState = CharacterState::None;
  IsRunning = false;
  return eng::TaskStatus::Success;
}

}  // namespace torvik
