/*
 * Holds a frozen fighter in a random pose until the timer runs out, then clears IsFreeze. Time is
 * set only on the first tick, so blows during the freeze don't lengthen it here.
 */
#include "game/enemies/FreezeAction.h"

#include "engine/platform/Random.h"
#include "game/fighters/AnimController.h"
#include "game/fighters/BaseEnemy.h"

namespace torvik {

using eng::TaskStatus;

TaskStatus FreezeAction::OnUpdate() {
  BaseEnemy& o = *Owner;
  if (!o.IsFreeze || o.IsDead) return TaskStatus::Failure;
  FlashOffHit();
  if (!isRunning) {
    isRunning = true;
    // The upper bound is left out: three poses give 0, 1 or 2.
    const int pick = eng::Random::Global().Range(0, static_cast<int>(freezeAnims.size()));
    o.AnimController->Play(freezeAnims[static_cast<std::size_t>(pick)], 1);
    duration = FreezeTime;
  }
  duration -= DeltaTime();
  if (duration <= 0) {
    o.AnimController->SetGhostTrail(false);
    o.AnimController->PlayLoop(o.anim.idle);
    o.IsFreeze = false;
  }
  // The tick that thaws also returns Running; the next one fails at the IsFreeze check above.
  return TaskStatus::Running;
}

}  // namespace torvik
