/*
 * Plays a boss's reaction to a blow across several updates, consuming `isTakeDam` when it ends or
 * when an attack falls due.
 */
#include "game/bosses/BigBossHit.h"

#include "game/bosses/BaseBigBoss.h"
#include "game/bosses/BigBossAnimController.h"

namespace torvik {

void BigBossHit::OnAwake() {
  BaseBigBossAction::OnAwake();
  anim = CharacterAnimName{};
}

void BigBossHit::OnStart() { isRunning = false; }

eng::TaskStatus BigBossHit::OnUpdate() {
  BaseBigBoss& o = *Owner;
  if (!o.isTakeDam || o.IsDead) return eng::TaskStatus::Failure;
  // With an IdleDuration of 3 and the last attack at 10, a blow at 12 is played and one at 13.5 is
  // dropped.
  if (Now() - o.LastTimeAttack > o.IdleDuration) {
    o.isTakeDam = false;
    return eng::TaskStatus::Failure;
  }
  BigBossAnimController* ac = o.AnimController;
  if (!isRunning) {
    isRunning = true;
    if (isUseKnock && o.isKnockout) {
      // Restarts the attack timer; otherwise the check above could cut the knock-down short.
      o.LastTimeAttack = Now();
      if (ac) ac->PlayOnce(anim.knockout);
      duration = ac ? ac->Length(anim.knockout) : 0;
    } else {
      if (ac) ac->PlayOnce(ac->Hit);
      duration = ac ? ac->Length(ac->Hit) : 0;
    }
    if (ac) ac->RunTakeDamAnim();
  }
  duration -= DeltaTime();
  if (duration > 0) return eng::TaskStatus::Running;
  if (isUseKnock && o.isKnockout) {
    // Cleared so that the fall plays once and the next expiry reaches Success.
    o.isKnockout = false;
    if (ac) ac->PlayOnce(anim.knockoutFall);
    duration = (ac ? ac->Length(anim.knockoutFall) : 0) + 0.3f;
    return eng::TaskStatus::Running;
  }
  o.isTakeDam = false;
  return eng::TaskStatus::Success;
}

}  // namespace torvik
