/*
 * Moves a fighter to a random spot beside the camera once its teleport animation has run out. The
 * first tick starts the animation, picks the landing point and puts a marker there; later ticks
 * only count CurTime down, and the last one makes the jump. OnStart clears IsRunning, so each new
 * run picks a fresh point.
 */
#include "game/enemies/EnemyTeleAction.h"

#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "game/core/EffectManager.h"
#include "game/core/GameHelper.h"
#include "game/enemies/FightView.h"
#include "game/fighters/AnimController.h"
#include "game/fighters/BaseEnemy.h"

namespace torvik {

using eng::TaskStatus;

TaskStatus EnemyTeleAction::OnUpdate() {
  BaseEnemy& o = *Owner;
  if (o.characterState != CharacterState::Tele) return TaskStatus::Success;
  if (o.IsDead) return TaskStatus::Failure;
  if (!IsRunning) {
    IsRunning = true;
    o.AnimController->Play(o.anim.teleport, 1);
    // Read after Play, because it is the length of the animation now current.
    CurTime = o.AnimController->GetCurAnimLeng();
    auto& rng = eng::Random::Global();
    float sign = static_cast<float>(rng.Sign());
    float dx = rng.Range(4.f, 5.f);
    // Fixed here, so a camera that moves during the animation doesn't shift the landing point.
    // Camera at 10, sign -1 and dx 4.5 give x 5.5.
    NextPosition = {FightView::CameraX() + sign * dx, FightView::RandomY(), 0};
    if (auto* em = EffectManager::Instance) {
      if (eng::GameObject* mark =
              em->GetAutoDespawnEffect(em->NotifyTelePosition, CurTime + 0.1f)) {
        // Laid flat on the ground where the fighter will appear.
        mark->GetTransform().SetRotation(-90);
        mark->GetTransform().SetPosition(NextPosition);
        mark->GetTransform().SetLocalScale({1, 1, 1});
      }
    }
  }
  CurTime -= DeltaTime();
  if (CurTime > 0) return TaskStatus::Running;
  // A tween still running on this transform could overwrite the new position, so it is ended
  // first.
  o.GetScene().Tweens().KillTarget(&o.GetTransform());
  o.LastTimeTele = Now();
  o.SetPosition(NextPosition);
  o.AnimController->PlayLoop(o.anim.idle);
  GameHelper::OrderByY(o.GetTransform());
  return TaskStatus::Success;
}

}  // namespace torvik
