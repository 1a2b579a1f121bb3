#include "game/enemies/EnemyAttackCombo.h"

#include "engine/platform/Random.h"
#include "game/enemies/FightView.h"
#include "game/fighters/AnimController.h"
#include "game/fighters/BaseEnemy.h"

namespace torvik {

using eng::TaskStatus;

void EnemyAttackCombo::Strike() {
  Owner->AttackCombo2();
  Duration = Owner->AnimController->GetCurAnimLeng();
  Duration2 = 0.9f * Duration;
}

void EnemyAttackCombo::OnEnd(bool isAborted) {
  // The tree was reset (the fighter left or came back): nothing of this combo carries over.
  if (isAborted) IsRunning = false;
}

TaskStatus EnemyAttackCombo::OnUpdate() {
  BaseEnemy& o = *Owner;
  // A pooled fighter in a new life never resumes the combo of its last one.
  if (o.ActiveTime < _lastActiveTime) IsRunning = false;
  _lastActiveTime = o.ActiveTime;
  if (o.characterState != CharacterState::AttackCombo) return TaskStatus::Success;
  if (o.IsTakeDam) return TaskStatus::Failure;
  if (!IsRunning) {
    o.AnimController->StopMoveFx();
    o.CanNextAttack = true;
    o.ComboIndex = 0;
    MaxCombo = eng::Random::Global().Range(0, 4);
    IsRunning = true;
    Strike();
    FightView::RefreshAttackClock(o);
  }
  if (Duration2 <= 0) {
    o.CanNextAttack = true;
    // The strike advanced ComboIndex already, so MaxCombo 0 and 1 both give one strike.
    if (o.ComboIndex < MaxCombo) {
      Strike();
      return TaskStatus::Running;
    }
  }
  if (Duration >= 0) {
    float dt = DeltaTime();
    Duration2 -= dt;
    Duration -= dt;
    return TaskStatus::Running;
  }
  o.AnimController->PlayLoop(o.anim.idle);
  IsRunning = false;
  o.LastTimeCombo = Now();
  o.characterState = CharacterState::None;
  FightView::RefreshAttackClock(o);
  return TaskStatus::Success;
}

}  // namespace torvik
