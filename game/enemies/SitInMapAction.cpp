/*
 * Ticks a sitting enemy through its states: None starts the sit-down clip picked from the walk's
 * name, Sitting counts that clip down, and SitLoop holds until ActiveEnemy ends the wait.
 */
#include "game/enemies/SitInMapAction.h"

#include <cmath>
#include <cstring>

#include "engine/scene/Transform.h"
#include "game/fighters/AnimController.h"
#include "game/fighters/Enemy.h"

namespace torvik {

using eng::TaskStatus;

const char* SitInMapAction::SitAnimFor(const char* walkAnim) {
  const std::size_t n = walkAnim ? std::strlen(walkAnim) : 0;
  // Guards the step back of two characters below; a null name counts as length 0 and ends here
  // too.
  if (n < 2) return "";
  const char* tail = walkAnim + n - 2;
  if (std::strcmp(tail, "01") == 0) return WalkToSit01;
  if (std::strcmp(tail, "02") == 0) return WalkToSit02;
  if (std::strcmp(tail, "03") == 0) return WalkToSit03;
  return "";
}

void SitInMapAction::OnStart() {
  EntranceAction::OnStart();
  _enemyState = EnemyState::None;
}

void SitInMapAction::ActiveEnemy() {
  EntranceAction::ActiveEnemy();
  _enemyState = EnemyState::StandUp;
}

TaskStatus SitInMapAction::Enter() {
  bool isNear = false;
  if (_playerTransform) {
    const eng::Vec3 a = _transform->Position(), b = _playerTransform->Position();
    isNear = std::hypot(a.x - b.x, a.y - b.y) < WakeDistance;
  }
  // Tested before the states, so a hit or a near player wakes the enemy even halfway through
  // sitting down.
  if (Owner->IsTakeDam || isNear) {
    ActiveEnemy();
    return TaskStatus::Failure;
  }
  switch (_enemyState) {
    case EnemyState::None: {
      _enemyState = EnemyState::Sitting;
      const char* sit = SitAnimFor(Owner->anim.waking);
      Owner->AnimController->Play(sit, 1);
      _duration = Owner->AnimController->GetAnimLeng(sit);
      break;
    }
    case EnemyState::Sitting:
      // Tested before the subtraction: with 0.03 left and ticks of 0.02, the loop starts on the
      // third tick.
      if (_duration <= 0) {
        _enemyState = EnemyState::SitLoop;
        Owner->AnimController->PlayLoop(SitLoop);
      }
      _duration -= DeltaTime();
      break;
    default:
      break;
  }
  return TaskStatus::Running;
}

}  // namespace torvik
