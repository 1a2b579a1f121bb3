/*
 * Idles between attacks, turning to the target each update, and succeeds once an attack is due on
 * a living target or its own countdown runs out, so a boss without a target does not wait here
 * forever.
 */
#include "game/bosses/BigBossIdle.h"

#include "game/bosses/BaseBigBoss.h"
#include "game/bosses/BigBossAnimController.h"

namespace torvik {

void BigBossIdle::OnStart() { isRunning = false; }

eng::TaskStatus BigBossIdle::OnUpdate() {
  BaseBigBoss& o = *Owner;
  if (o.isTakeDam || o.IsDead) return eng::TaskStatus::Failure;
  o.UpdateFacing();
  if (Now() - o.LastTimeAttack > o.IdleDuration && o.Target && !o.Target->IsDead)
    return eng::TaskStatus::Success;
  if (!isRunning) {
    isRunning = true;
    if (o.AnimController) o.AnimController->PlayLoop(o.AnimController->Idle);
    duration = o.IdleDuration;
  }
  if (duration <= 0) return eng::TaskStatus::Success;
  duration -= DeltaTime();
  return eng::TaskStatus::Running;
}

}  // namespace torvik
