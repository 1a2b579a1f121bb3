/*
 * Fires a volley paced by one countdown, CurTime, which first times the wind-up and then the clip
 * of each shot. OnStart draws the number of shots, OnUpdate calls Shoot whenever the countdown
 * runs out, and Shoot reloads it. The attack clock is refreshed at the start and at the end of the
 * volley.
 */
#include "game/enemies/EnemyNormalSkillAction.h"

#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "game/core/EffectManager.h"
#include "game/core/GameController.h"
#include "game/enemies/FightView.h"
#include "game/fighters/AnimController.h"
#include "game/fighters/BaseEnemy.h"
#include "game/fighters/CharacterHp.h"

namespace torvik {

using eng::TaskStatus;

namespace {
// The glow of the wind-up takes the colour of the enemy's ki blast.
const eng::Color kWindUpTint = eng::Color::Hex(0xFF7A5A);
// The flash of the shot itself (the pooled glow keeps the last tint it was given).
const eng::Color kShotTint = eng::Color::Hex(0xFFFFFF);
}  // namespace

void EnemyNormalSkillAction::OnStart() {
  IsRunning = false;
  _isWindingUp = false;
  // The upper bound is excluded, so this gives 1, 2 or 3.
  NumOfShoot = eng::Random::Global().Range(1, 4);
  if (Owner) Owner->UpdateFacing();
}

eng::Vec3 EnemyNormalSkillAction::HandPosition() const {
  const BaseEnemy& o = *Owner;
  // Only x is mirrored by facing. With Scale 2 and facing left, the hand is 1.472 to the left and
  // 2.026 above the fighter's position.
  const eng::Vec3 hand{o.IsFacingLeft ? -0.736f : 0.736f, 1.013f, 0};
  return o.GetTransform().Position() + hand * Scale;
}

void EnemyNormalSkillAction::BeginWindUp() {
  _isWindingUp = true;
  CurTime = WindUp;
  if (EffectManager::Instance)
    EffectManager::Instance->SpawnAt(EffectManager::Instance->ChopLoe, WindUp, HandPosition(),
                                     kWindUpTint);
}

void EnemyNormalSkillAction::Shoot() {
  BaseEnemy& o = *Owner;
  o.AnimController->Play(o.anim.skill0, 1);
  // The next shot waits for this clip to finish, so the animation's length sets the rate of fire.
  CurTime = o.AnimController->GetCurAnimLeng();
  if (GameController::Instance) GameController::Instance->PlaySound(FightSound::Counter);
  const eng::Vec3 start = HandPosition();
  if (OnFireBullet)
    OnFireBullet(o, start, 5, o.IsFacingLeft);
  else
    o.FireBullet();
  if (EffectManager::Instance)
    EffectManager::Instance->SpawnAt(EffectManager::Instance->ChopLoe, 0.3f, start, kShotTint);
  NumOfShoot -= 1;
  if (o.CharacterHp) o.CharacterHp->SubKi(20);
}

TaskStatus EnemyNormalSkillAction::OnUpdate() {
  BaseEnemy& o = *Owner;
  if (o.characterState != CharacterState::NormalSkill) return TaskStatus::Success;
  if (o.IsTakeDam) return TaskStatus::Failure;
  if (!IsRunning) {
    IsRunning = true;
    if (WindUp > 0)
      BeginWindUp();
    else
      Shoot();
    // Stamped as the volley begins, so the delay before the next one also covers the wind-up and
    // the shots.
    o.LastTimeNormalSkill = Now();
    FightView::RefreshAttackClock(o);
  }
  CurTime -= DeltaTime();
  if (CurTime > 0) return TaskStatus::Running;
  // With 2 shots and a wind-up, the first expiry fires and leaves 1, the second fires and leaves
  // 0, and the third ends the volley.
  if (_isWindingUp || NumOfShoot > 0) {
    _isWindingUp = false;
    Shoot();
    return TaskStatus::Running;
  }
  o.AnimController->PlayLoop(o.anim.idle);
  o.characterState = CharacterState::Idle;
  FightView::RefreshAttackClock(o);
  return TaskStatus::Success;
}

}  // namespace torvik
