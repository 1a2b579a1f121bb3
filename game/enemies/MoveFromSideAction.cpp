#include "game/enemies/MoveFromSideAction.h"

#include <cmath>

#include "engine/scene/Transform.h"
#include "game/fighters/Enemy.h"
#include "game/fighters/PlayerController.h"

namespace torvik {

using eng::TaskStatus;

void MoveFromSideAction::OnAwake() {
  BaseAction::OnAwake();
  _enemy = dynamic_cast<Enemy*>(Owner);
  _transform = &Owner->GetTransform();
}

void MoveFromSideAction::OnStart() {
  _playerTransform =
      PlayerController::Instance ? &PlayerController::Instance->GetTransform() : nullptr;
}

void MoveFromSideAction::ActiveEnemy() {
  if (_enemy) _enemy->CanSit = false;
}

TaskStatus MoveFromSideAction::OnUpdate() {
  // A released enemy is let through before the freeze is looked at: a frozen sitter is freed
  // once, and from the next pass on the freeze task after this one holds it.
  if (!_enemy || !_enemy->CanSit) return TaskStatus::Failure;
  if (Owner->IsFreeze) {
    ActiveEnemy();
    return TaskStatus::Success;
  }
  if (Owner->IsDead) return TaskStatus::Failure;
  const float d =
      _playerTransform ? _transform->Position().x - _playerTransform->Position().x : 0.f;
  if (!Owner->IsTakeDam && std::fabs(d) > JoinDistance) {
    Owner->Move(d < 0 ? eng::Vec3{1, 0, 0} : eng::Vec3{-1, 0, 0});
    return TaskStatus::Running;
  }
  ActiveEnemy();
  return TaskStatus::Failure;
}

}  // namespace torvik
