/*
 * Passes the stick's two axes to the fighter's Move on each tick, dropping the horizontal part
 * where it would push on past a camera limit, and leaves the fighter alone while IsWalkStick is
 * set.
 */
#include "game/actions/PlayerMoveAction.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/camera/CameraController.h"
#include "engine/scene/GameObject.h"
#include "game/controls/FightControls.h"
#include "game/core/GameController.h"
#include "game/fighters/AnimController.h"
#include "game/fighters/BaseEnemy.h"

namespace torvik {

eng::TaskStatus PlayerMoveAction::OnUpdate() {
  BaseEnemy& o = *Owner;
  if (o.IsWalkStick) return eng::TaskStatus::Failure;
  if (o.AnimController->Anim && o.AnimController->Anim->GetGhostTrail().IsEnabled())
    o.AnimController->SetGhostTrail(false);
  // The level sets the camera's limits per map: read them each tick.
  if (auto* gc = GameController::Instance; gc && gc->Camera()) {
    LeftBoundary = gc->Camera()->LeftBoundary;
    RightBoundary = gc->Camera()->RightBoundary;
  }
  eng::Vec3 d{Axis(FightControls::MoveX), Axis(FightControls::MoveY), 0};
  float x = o.GetTransform().Position().x;
  // With a left limit of -10, a fighter at x = -9.2 loses its leftward push but can still walk
  // right or in depth.
  if (x <= LeftBoundary + 1 && d.x < 0)
    d.x = 0;
  else if (x >= RightBoundary - 1 && d.x > 0)
    d.x = 0;
  o.Move(d);
  return eng::TaskStatus::Failure;
}

}  // namespace torvik
