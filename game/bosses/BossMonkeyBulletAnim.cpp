/*
 * Plays the boulder's two animations in a routine that waits out the first one.
 */
#include "game/bosses/BossMonkeyBulletAnim.h"

#include "engine/anim/SkeletonAnimation.h"

namespace torvik {

void BossMonkeyBulletAnim::OnStart() {
  isInited = true;
  StartRoutine(Sequence());
}

void BossMonkeyBulletAnim::OnEnabled() {
  // Before the first start this does nothing, so OnStart and OnEnabled do not both launch the
  // sequence.
  if (isInited) StartRoutine(Sequence());
}

eng::Routine BossMonkeyBulletAnim::Sequence() {
  if (!Figure) co_return;
  Figure->GetState().SetAnimation(startAnim, false);
  co_await eng::WaitSeconds{Figure->GetState().Duration(startAnim)};
  Figure->GetState().SetAnimation(loopAnim, true);
}

}  // namespace torvik
