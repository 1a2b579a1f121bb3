/*
 * Plays one combo attack on two clocks: Duration covers the whole clip and Duration2 its first 90
 * percent. When the second runs out CanNextAttack is set again; when the first does, the fighter
 * goes idle.
 */
#include "game/actions/PlayerAttackCombo.h"

#include "game/fighters/AnimController.h"
#include "game/fighters/BaseEnemy.h"

namespace torvik {

using eng::TaskStatus;

void PlayerAttackCombo::OnStart() {
  IsRunning = false;
  if (Owner) Owner->CanNextAttack = true;
}

TaskStatus PlayerAttackCombo::OnUpdate() {
  BaseEnemy& o = *Owner;
  if (o.characterState != CharacterState::AttackCombo) return TaskStatus::Success;
  if (CheckBreakState()) return TaskStatus::Failure;
  if (o.CanNextAttack && !IsRunning) {
    o.CheckAttackDirect();
    o.AttackCombo();
    Duration = o.AnimController->GetCurAnimLeng();
    // For a 1 s clip CanNextAttack returns after about 0.9 s, but IsRunning keeps a new attack
    // from starting until the clip is over.
    Duration2 = 0.9f * Duration;
    ComboCountDown = 0.5f;
    IsRunning = true;
  } else if (!IsRunning) {
    return TaskStatus::Success;
  }
  // An attack that runs past 0.5 s restarts the chain during its own playback.
  if (ComboCountDown <= 0) o.ComboIndex = 0;
  float dt = DeltaTime();
  Duration -= dt;
  Duration2 -= dt;
  if (Duration2 <= 0) {
    o.LastTimeCombo = Now();
    o.CanNextAttack = true;
  }
  if (Duration >= 0) {
    ComboCountDown -= dt;
    return TaskStatus::Running;
  }
  o.AnimController->PlayLoop(o.anim.idle);
  IsRunning = false;
  o.characterState = CharacterState::None;
  // Stamped again so that time since the combo counts from the attack's end.
  o.LastTimeCombo = Now();
  return TaskStatus::Success;
}

}  // namespace torvik
