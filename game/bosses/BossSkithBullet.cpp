/*
 * Switches the claw between its open and grabbing looks and tests whether the player is near it.
 * It deals no damage and moves nothing itself.
 */
#include "game/bosses/BossSkithBullet.h"

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/GameObject.h"
#include "game/fighters/PlayerController.h"

namespace torvik {

bool BossSkithBullet::IsPlayerInAttackRange() const {
  const PlayerController* p = PlayerController::Instance;
  if (!p) return false;
  const eng::Vec3 a = p->GetTransform().Position();
  const eng::Vec3 b = GetTransform().Position();
  // The reach is a square, not a circle: a player 0.9 off on both axes counts, though he is about
  // 1.27 away.
  return std::fabs(a.x - b.x) <= Reach && std::fabs(a.y - b.y) <= Reach;
}

void BossSkithBullet::RunNormalAnim() {
  if (Figure) Figure->GetState().SetAnimation(Anim1, false);
  if (SkithGroundFx) SkithGroundFx->SetActive(false);
}

void BossSkithBullet::RunAttackAnim() {
  if (Figure) Figure->GetState().SetAnimation(Anim2, true);
  if (SkithGroundFx) SkithGroundFx->SetActive(true);
  if (FigureGroundFx) FigureGroundFx->GetState().SetAnimation(GroundAnim, false);
}

}  // namespace torvik
