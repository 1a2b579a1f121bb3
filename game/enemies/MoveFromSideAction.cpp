/*
 * Supplies the walking step of an entrance; EntranceAction::OnUpdate has already dealt with
 * released, frozen and dead enemies before it calls Enter.
 */
#include "game/enemies/MoveFromSideAction.h"

#include <cmath>

#include "engine/scene/Transform.h"
#include "game/fighters/Enemy.h"

namespace torvik {

using eng::TaskStatus;

TaskStatus MoveFromSideAction::Enter() {
  // Negative when the enemy is left of the player, so -5 walks right. Without a player it is 0,
  // which releases the enemy at once.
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
