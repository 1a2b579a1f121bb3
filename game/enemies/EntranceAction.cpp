#include "game/enemies/EntranceAction.h"

#include "engine/scene/Transform.h"
#include "game/fighters/Enemy.h"
#include "game/fighters/PlayerController.h"

namespace torvik {

using eng::TaskStatus;

void EntranceAction::OnAwake() {
  BaseAction::OnAwake();
  _enemy = dynamic_cast<Enemy*>(Owner);
  _transform = &Owner->GetTransform();
}

void EntranceAction::OnStart() {
  _playerTransform =
      PlayerController::Instance ? &PlayerController::Instance->GetTransform() : nullptr;
}

void EntranceAction::ActiveEnemy() {
  if (_enemy) _enemy->CanSit = false;
}

TaskStatus EntranceAction::OnUpdate() {
  // A released enemy is let through before the freeze is looked at: a frozen sitter is freed
  // once, and from the next pass on the freeze task after this one holds it.
  if (!_enemy || !_enemy->CanSit) return TaskStatus::Failure;
  if (Owner->IsFreeze) {
    ActiveEnemy();
    return TaskStatus::Success;
  }
  if (Owner->IsDead) return TaskStatus::Failure;
  return Enter();
}

}  // namespace torvik
