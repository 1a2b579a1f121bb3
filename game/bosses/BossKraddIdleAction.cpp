/*
 * Holds the boss in place between strikes, with a hit checked first, then the distance, then the
 * clock.
 */
#include "game/bosses/BossKraddIdleAction.h"

#include "game/bosses/BaseBigBoss.h"
#include "game/bosses/BigBossAnimController.h"

namespace torvik {

void BossKraddIdleAction::OnStart() { isRunning = false; }

eng::TaskStatus BossKraddIdleAction::OnUpdate() {
  BaseBigBoss& o = *Owner;
  if (o.isTakeDam) return eng::TaskStatus::Failure;
  if (CheckNeedMoveToTarget(Reach)) return eng::TaskStatus::Success;
  if (!isRunning) {
    isRunning = true;
    if (o.AnimController) o.AnimController->PlayLoop(o.AnimController->Idle);
  }
  // The wait runs from the last attack, not from entering this task, so time spent walking counts
  // towards it.
  if (Now() - o.LastTimeAttack > o.IdleDuration) {
    o.isTakeDam = false;
    return eng::TaskStatus::Success;
  }
  o.UpdateFacing();
  return eng::TaskStatus::Running;
}

}  // namespace torvik
