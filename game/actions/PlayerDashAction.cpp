#include "game/actions/PlayerDashAction.h"

#include "engine/physics/Rigidbody2D.h"
#include "game/core/FightLevel.h"
#include "game/core/GameController.h"
#include "game/fighters/AnimController.h"
#include "game/fighters/BaseEnemy.h"
#include "game/fighters/CharacterHp.h"

namespace torvik {

using eng::TaskStatus;

void PlayerDashAction::EndDash(BaseEnemy& o) {
  if (o.Rigid) o.Rigid->SetVelocity({0, 0});
  o.AnimController->StopDashEffect();
  o.IsDash = false;
}

TaskStatus PlayerDashAction::OnUpdate() {
  BaseEnemy& o = *Owner;
  if (o.characterState != CharacterState::Dash) return TaskStatus::Success;
  if (CheckBreakState()) {
    // A freeze or a spell cuts the dash short: it ends here. Left set, the dash flag would let
    // every later blow slip off the fighter and refuse every later dash, for the whole fight.
    if (IsRunning && !isTele) EndDash(o);
    IsRunning = false;
    return TaskStatus::Failure;
  }
  if (!IsRunning) {
    if (o.IsDash) return TaskStatus::Success;
    if (o.IsAI && FightLevel::Current) FightLevel::Current->LastTimeEnemyAttack = Now();
    o.LastTimeDash = Now();
    // The teleport is gated by the dash's threshold, not by its own cost.
    if (o.CharacterHp->CurKi < static_cast<float>(o.CharacterInfor.DashKi))
      return TaskStatus::Success;
    o.IsMove = false;
    BaseEnemy* victim = o.lastHitTransform.Get();
    if (Now() - o.LastTimeCombo <= 0.8 && victim && !victim->IsDead) {
      if (GameController::Instance) GameController::Instance->PlaySound(FightSound::Teleport);
      o.IsTeleAttack = true;
      state = PlayerDashState::Tele;
      isTele = true;
      o.CharacterHp->SubKi(50);
      Duration = 0.2f;
      o.LastTimeTele = Now();
    } else {
      state = PlayerDashState::Dash;
      o.CharacterHp->SubKi(20);
      o.Dash();
      Duration = o.AnimController->GetAnimLeng(o.anim.dash);
      isTele = false;
    }
    IsRunning = true;
  }
  Duration -= DeltaTime();
  if (Duration >= 0) return TaskStatus::Running;
  if (isTele) {
    o.characterState = CharacterState::TeleAttack;
    o.AnimController->SetGhostTrail(false);
  } else {
    EndDash(o);
    o.characterState = CharacterState::None;
    o.AnimController->PlayLoop(o.anim.idle);
  }
  if (o.IsAI && FightLevel::Current) FightLevel::Current->LastTimeEnemyAttack = Now();
  IsRunning = false;
  return TaskStatus::Success;
}

}  // namespace torvik
