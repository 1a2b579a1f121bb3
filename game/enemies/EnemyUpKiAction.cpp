/*
 * Holds a fighter in its ki charge for a set time, then hands it back with state None. OnUpdate
 * goes through a wind-up, in which only time passes, and a loop, in which each tick adds ki.
 * _curTime runs through both, so the wind-up is part of Duration: 2 s with a 0.5 s wind-up leaves
 * about 1.5 s of gain.
 */
#include "game/enemies/EnemyUpKiAction.h"

#include "engine/scene/GameObject.h"
#include "game/core/GameConfig.h"
#include "game/fighters/AnimController.h"
#include "game/fighters/BaseEnemy.h"
#include "game/fighters/CharacterHp.h"

namespace torvik {

using eng::TaskStatus;

void EnemyUpKiAction::OnStart() {
  IsRunLoopAnim = IsRunning = IsUpKi = false;
  _curTime = 0;
}

TaskStatus EnemyUpKiAction::OnUpdate() {
  BaseEnemy& o = *Owner;
  if (o.characterState != CharacterState::KiUp) return TaskStatus::Success;
  if (o.IsTakeDam || o.IsDead) return TaskStatus::Failure;
  if (!IsRunning) {
    IsRunning = true;
    o.RunActiveSuper();
  }
  if (_curTime >= Duration) {
    o.StopActiveSuper();
    o.characterState = CharacterState::None;
    return TaskStatus::Success;
  }
  if (!IsRunLoopAnim) {
    // At 0 this is skipped, and the loop and the first ki come on the first tick.
    if (_curTime < TimeToChangeToLoopAnim) {
      _curTime += DeltaTime();
      return TaskStatus::Running;
    }
    IsRunLoopAnim = true;
    o.AnimController->PlayLoop(o.anim.charge);
  }
  // Per tick, like the player's charge: the fixed tick makes it 12 ki a second.
  if (o.CharacterHp) o.CharacterHp->AddKi(GameConfig::KiUpValue);
  if (!IsUpKi) {
    IsUpKi = true;
    if (o.EffectActiveSuper) o.EffectActiveSuper->SetActive(true);
  }
  _curTime += DeltaTime();
  return TaskStatus::Running;
}

}  // namespace torvik
