/*
 * Holds an enemy in idle while its target is dead, turning it each tick, and redraws a stored
 * position near the camera when the enemy is already there.
 */
#include "game/enemies/CheckTarget.h"

#include <algorithm>

#include "engine/platform/Random.h"
#include "game/enemies/FightView.h"
#include "game/fighters/AnimController.h"
#include "game/fighters/Enemy.h"

namespace torvik {

using eng::TaskStatus;

void CheckTarget::OnAwake() {
  BaseAction::OnAwake();
  // Null when the owner is not an Enemy; OnUpdate then uses the base facing.
  _enemy = dynamic_cast<Enemy*>(Owner);
}

void CheckTarget::DrawTargetPosition() {
  Owner->IsMove = false;
  float x = FightView::CameraX() + static_cast<float>(eng::Random::Global().Range(-10, 10));
  // With the camera at 9 and a draw of 8, x is 17 and is held to 14.
  targetPosition = {std::clamp(x, -14.f, 14.f), FightView::RandomY(), 0};
}

void CheckTarget::OnStart() {
  IsMoving = false;
  if (Owner) DrawTargetPosition();
}

TaskStatus CheckTarget::OnUpdate() {
  BaseEnemy& o = *Owner;
  bool isTargetDead = o.Target && o.Target->IsDead;
  // Having no target counts as not dead, so it fails too.
  if (o.IsDead || o.IsTakeDam || !isTargetDead) return TaskStatus::Failure;
  o.AnimController->StopMoveFx();
  if (_enemy)
    _enemy->UpdateFacing2();
  else
    o.UpdateFacing2();
  eng::Vec3 d = targetPosition - o.GetTransform().Position();
  d.z = 0;
  if (d.Length() < 0.1f) DrawTargetPosition();
  o.AnimController->PlayLoop(o.anim.idle);
  return TaskStatus::Running;
}

}  // namespace torvik
