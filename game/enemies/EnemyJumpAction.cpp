/*
 * Performs the leap by running a position tween and a countdown of the same 0.4 s side by side.
 * The first tick picks the mark and starts both; the countdown alone decides when the leap ends,
 * and the landing code then undoes the guard and the ghost trail.
 */
#include "game/enemies/EnemyJumpAction.h"

#include "engine/platform/Random.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "game/core/GameHelper.h"
#include "game/enemies/FightView.h"
#include "game/fighters/AnimController.h"
#include "game/fighters/BaseEnemy.h"
#include "game/fighters/PlayerController.h"

namespace torvik {

using eng::TaskStatus;

TaskStatus EnemyJumpAction::OnUpdate() {
  BaseEnemy& o = *Owner;
  if (o.characterState != CharacterState::Jump) return TaskStatus::Success;
  if (o.IsDead) return TaskStatus::Failure;
  eng::Transform& t = o.GetTransform();
  if (!IsRunning) {
    IsRunning = true;
    o.AnimController->SetGhostTrail(true);
    o.IsBlockAttack = true;
    o.AnimController->Play(o.anim.dash, 1);
    CurTime = 0.4f;
    auto& rng = eng::Random::Global();
    float sign = static_cast<float>(rng.Sign());
    float dx = rng.Range(2.f, 3.f);
    // The mark is relative to the camera, not to the fighter: with the camera at 10, sign -1 and
    // dx 2.5 it lands at x 7.5.
    NextPosition = {FightView::CameraX() + sign * dx, FightView::RandomY(), 0};
    eng::Transform* moved = &t;
    o.GetScene()
        .Tweens()
        .Vector(t.Position(), NextPosition, 0.4f, [moved](eng::Vec3 p) { moved->SetPosition(p); })
        .SetEase(eng::Ease::InOutSine)
        .SetTarget(moved)
        .OnComplete([moved] { GameHelper::OrderByY(*moved); });
  }
  o.UpdateFacing();
  GameHelper::OrderByY(t);
  CurTime -= DeltaTime();
  if (CurTime > 0) return TaskStatus::Running;
  o.IsBlockAttack = false;
  o.LastTimeJump = Now();
  // The tween must go before the position is set, or a last step of it could move the fighter off
  // the mark again.
  o.GetScene().Tweens().KillTarget(&t);
  // A push during the leap must not leave the fighter off its mark.
  o.SetPosition(NextPosition);
  o.AnimController->PlayLoop(o.anim.idle);
  o.AnimController->SetGhostTrail(false);
  if (auto* player = FightView::Player()) o.CheckFacing(player->GetTransform().Position());
  return TaskStatus::Success;
}

}  // namespace torvik
