/*
 * Sends an enemy across the view and takes it out of the fight at the far side. OnStart draws a
 * direction and places the enemy 14 units to one side of the camera; OnUpdate then moves it tick
 * by tick until it calls RemoveEnemy. RunToLeft and Offset carry the choice from one to the other.
 */
#include "game/enemies/EnemyRunOverAction.h"

#include "engine/platform/Random.h"
#include "game/core/GameHelper.h"
#include "game/enemies/FightView.h"
#include "game/fighters/AnimController.h"
#include "game/fighters/BaseEnemy.h"

namespace torvik {

using eng::TaskStatus;

void EnemyRunOverAction::OnStart() {
  if (!Owner || Owner->WasHit) return;
  BaseEnemy& o = *Owner;
  RunToLeft = eng::Random::Global().Range(0, 2) == 1;
  float camX = FightView::CameraX();
  eng::Vec3 p = o.GetTransform().Position();
  if (RunToLeft) {
    Offset = {-14, 0, 0};
    o.SetPosition({camX + 14, p.y, p.z});
    o.SetFacingLeft();
  } else {
    Offset = {14, 0, 0};
    o.SetPosition({camX - 14, p.y, p.z});
    o.SetFacingRight();
  }
  GameHelper::OrderByY(o.GetTransform());
  IsRunning = false;
}

TaskStatus EnemyRunOverAction::OnUpdate() {
  BaseEnemy& o = *Owner;
  if (o.WasHit) return TaskStatus::Success;
  if (o.IsTakeDam) return TaskStatus::Failure;
  if (!IsRunning) {
    IsRunning = true;
    o.AnimController->PlayLoop(o.anim.waking);
  }
  eng::Vec3 p = o.GetTransform().Position();
  // The far edge is measured from the camera's present x, so it shifts with the view. With the
  // camera at 5, a left runner starts at 19 and is removed once its x is below -11.
  float d = p.x - (FightView::CameraX() + Offset.x);
  if (RunToLeft ? d < -2 : d >= 2) {
    // Leaving the map gives back any attack slot and counts the enemy as gone.
    o.RemoveEnemy();
    return TaskStatus::Running;
  }
  float step = o.MoveSpeed * DeltaTime();
  o.GetTransform().SetPosition({p.x + (RunToLeft ? -step : step), p.y, p.z});
  return TaskStatus::Running;
}

}  // namespace torvik
