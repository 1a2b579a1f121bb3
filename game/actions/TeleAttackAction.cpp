/*
 * Starts the strike and its effect on the first tick, then holds the state until the animation's
 * length has passed. IsTeleAttack is lowered on both ways out, by a hit or at the end.
 */
#include "game/actions/TeleAttackAction.h"

#include "game/core/EffectManager.h"
#include "game/fighters/AnimController.h"
#include "game/fighters/BaseEnemy.h"

namespace torvik {

using eng::TaskStatus;

TaskStatus TeleAttackAction::OnUpdate() {
  BaseEnemy& o = *Owner;
  if (o.characterState != CharacterState::TeleAttack) return TaskStatus::Success;
  if (CheckBreakState()) {
    o.IsTeleAttack = false;
    return TaskStatus::Failure;
  }
  if (!IsRunning) {
    if (BaseEnemy* victim = o.lastHitTransform.Get(); victim && EffectManager::Instance)
      EffectManager::Instance->CreateTeleEffect(victim->GetTransform().Position());
    o.AnimController->Play(o.anim.teleport, 1);
    o.AttackCombo();
    // Read after AttackCombo, so the wait follows whichever animation is current by then, not
    // necessarily the teleport one.
    Duration = o.AnimController->GetCurAnimLeng();
    IsRunning = true;
  }
  Duration -= DeltaTime();
  if (Duration >= 0) return TaskStatus::Running;
  o.IsTeleAttack = false;
  o.IsDash = false;
  o.AnimController->PlayLoop(o.anim.idle);
  o.characterState = CharacterState::None;
  o.LastTimeCombo = Now();
  IsRunning = false;
  return TaskStatus::Success;
}

}  // namespace torvik
