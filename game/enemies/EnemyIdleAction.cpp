/*
 * Runs the idle state as either a stand or a walk, chosen once on the first tick after OnStart.
 * IsRunning1 marks that the choice is made, and IsRunning marks that the chosen branch has done
 * its setup. Both branches stamp LastTimeIdle at their start, which the decision tasks compare
 * with DelayIdle, and set the state to None when their time is up.
 */
#include "game/enemies/EnemyIdleAction.h"

#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameConfig.h"
#include "game/enemies/FightView.h"
#include "game/enemies/TournamentInfor.h"
#include "game/fighters/AnimController.h"
#include "game/fighters/Enemy.h"
#include "game/fighters/PlayerController.h"

namespace torvik {

using eng::TaskStatus;

void EnemyIdleAction::OnAwake() {
  BaseAction::OnAwake();
  // Stays null when the owner is not an Enemy, so each use tests it and falls back or skips.
  _enemy = dynamic_cast<Enemy*>(Owner);
  if (Owner) tournamentInfor = Owner->GetGameObject().GetComponent<TournamentInfor>();
}

void EnemyIdleAction::NewMoveTime() { _moveTime = eng::Random::Global().Range(0.8f, 3.f); }

void EnemyIdleAction::ResetMove() {
  // With no player p stays 0, which falls inside the band below, so the fighter heads left.
  float p = 0;
  if (auto* player = FightView::Player())
    p = player->GetTransform().Position().x - Owner->GetTransform().Position().x;
  // Away from a player standing right in front, otherwise to the right.
  _moveDirect = (p >= 0 && p <= 1) ? eng::Vec3{-1, 0, 0} : eng::Vec3{1, 0, 0};
  NewMoveTime();
}

TaskStatus EnemyIdleAction::OnUpdate() {
  BaseEnemy& o = *Owner;
  if (o.characterState != CharacterState::Idle) return TaskStatus::Success;
  if (o.IsTakeDam || o.IsDead) return TaskStatus::Failure;
  if (!IsRunning1) {
    // Cleared together with the new choice, so the chosen branch runs its setup again.
    IsRunning = false;
    IsRunning1 = true;
    bool canGo = o.IsFacingLeft ? o.IsCanMoveLeft() : o.IsCanMoveRight();
    // The draw is made only if the fighter may wander and has room ahead. Values 4 to 9 choose the
    // walk, which is 6 chances in 10.
    IdleState = o.CanMoveOnIdle && canGo && eng::Random::Global().Range(0, 10) > 3
                    ? IdleState::MoveAround
                    : IdleState::Stand;
  }
  // Tested on every tick ahead of both branches, so it can also cut short a stand or walk already
  // under way.
  if (IsTournamentEnemy && tournamentInfor &&
      Now() - o.LastTimeCombo > tournamentInfor->Data.ComboDelay) {
    o.characterState = CharacterState::MoveToTarget;
    return TaskStatus::Success;
  }
  if (IdleState == IdleState::MoveAround) return MoveAround();
  if (!IsRunning) {
    IsRunning = true;
    o.AnimController->StopMoveFx();
    o.LastTimeIdle = Now();
    _curTime = eng::Random::Global().Range(0.1f, 0.8f);
    o.AnimController->PlayLoop(o.anim.idle);
  }
  if (_curTime > 0) {
    _curTime -= DeltaTime();
    return TaskStatus::Running;
  }
  o.characterState = CharacterState::None;
  return TaskStatus::Success;
}

TaskStatus EnemyIdleAction::MoveAround() {
  BaseEnemy& o = *Owner;
  if (!IsRunning) {
    IsRunning = true;
    o.AnimController->StopMoveFx();
    if (_enemy) _enemy->RandomMoveAnim();
    o.LastTimeIdle = Now();
    // Bounds the whole walk, while _moveTime bounds a single leg of 0.8 to 3 s; an IdleTime of 2
    // can therefore end in the middle of a leg.
    _curTime = o.EnemyLevel.IdleTime;
    ResetMove();
    return TaskStatus::Running;
  }
  if (o.IsTakeDam) return TaskStatus::Failure;
  if (_curTime <= 0) {
    o.IsMove = false;
    o.characterState = CharacterState::None;
    return TaskStatus::Success;
  }
  float x = o.GetTransform().Position().x;
  // Measured from the camera, so a fighter can be turned back by the view moving as well as by its
  // own steps.
  float rel = x - FightView::CameraX();
  if (o.IsFacingLeft) {
    if (!o.IsCanMoveLeft() || rel < -GameConfig::CamWidth) {
      o.SetFacingRight();
      _moveDirect = {1, 0, 0};
      NewMoveTime();
    }
  } else if (!o.IsCanMoveRight() || rel > GameConfig::CamWidth) {
    o.SetFacingLeft();
    _moveDirect = {-1, 0, 0};
    NewMoveTime();
  }
  o.IsMove = true;
  o.ChangeCharacterPosition(_moveDirect.Normalized());
  if (auto* player = FightView::Player()) {
    // Read again after the step above, so the test uses the fighter's new position; the changed
    // direction takes effect on the next tick.
    float p = player->GetTransform().Position().x - o.GetTransform().Position().x;
    // Step away from a player right behind.
    if (p > 0 && p <= 1 && o.IsFacingLeft) {
      _moveDirect = {-1, 0, 0};
      NewMoveTime();
    } else if (p >= -1 && p <= 0 && !o.IsFacingLeft) {
      _moveDirect = {1, 0, 0};
      NewMoveTime();
    }
  }
  o.AnimController->PlayLoop(o.anim.waking);
  if (_enemy)
    _enemy->UpdateFacing2();
  else
    o.UpdateFacing2();
  if (_moveTime <= 0) ResetMove();
  float dt = DeltaTime();
  _moveTime -= dt;
  _curTime -= dt;
  return TaskStatus::Running;
}

}  // namespace torvik
