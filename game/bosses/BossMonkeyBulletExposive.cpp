/*
 * Plays the burst from OnStart the first time and from OnEnabled afterwards, with isInited keeping
 * the two from doubling up.
 */
#include "game/bosses/BossMonkeyBulletExposive.h"

#include "engine/anim/SkeletonAnimation.h"

namespace torvik {

void BossMonkeyBulletExposive::OnStart() {
  isInited = true;
  Play();
}

void BossMonkeyBulletExposive::OnEnabled() {
  if (isInited) Play();
}

void BossMonkeyBulletExposive::Play() {
  if (figure) figure->GetState().SetAnimation(animName, false);
}

}  // namespace torvik
