/*
 * Moves the boss a step per frame towards the player, keeping it inside the strip's depth limits.
 * A hit fails the task; arriving, or having no target, succeeds.
 */
#include "game/bosses/BossKraddMoveToPlayerAction.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"
#include "game/bosses/BaseBigBoss.h"
#include "game/bosses/BigBossAnimController.h"
#include "game/core/GameConfig.h"
#include "game/core/GameHelper.h"

namespace torvik {

void BossKraddMoveToPlayerAction::OnStart() {
  _transform = Owner->CharacterTransform;
  IsRunning = false;
}

eng::TaskStatus BossKraddMoveToPlayerAction::OnUpdate() {
  BaseBigBoss& o = *Owner;
  if (o.isTakeDam) return eng::TaskStatus::Failure;
  if (!CheckNeedMoveToTarget(Reach) || !o.Target || !_transform) return eng::TaskStatus::Success;
  const float top = GameConfig::Instance ? GameConfig::Instance->TopY : 1.f;
  const float bottom = GameConfig::Instance ? GameConfig::Instance->BottomY : -1.f;
  // A player off the strip (where a fight places him before his first step) is as close as the
  // strip lets the boss come: walking on would never end.
  const eng::Vec3 goal = o.Target->GetTransform().Position();
  const eng::Vec3 at = _transform->Position();
  // With the top at 1 and the player at y 2, depth is measured to 1, so a boss at 0.6 has arrived.
  if (std::fabs(goal.x - at.x) < Reach && std::fabs(std::clamp(goal.y, bottom, top) - at.y) < 0.5f)
    return eng::TaskStatus::Success;
  if (!IsRunning) {
    IsRunning = true;
    if (o.AnimController) o.AnimController->PlayLoop(moveAnim);
  }
  const eng::Vec3 p = at;
  eng::Vec3 step = (goal - p) * MoveSpeed;
  const float length = std::sqrt(step.x * step.x + step.y * step.y);
  // Caps the pace at MoveSpeed and lets it ease off close by: at speed 3, a gap of 4 gives 12, cut
  // to 3 units a second, while a gap of 0.5 gives 1.5.
  if (length > MoveSpeed) step = step * (MoveSpeed / length);
  step = step * DeltaTime();
  eng::Vec3 next = p + eng::Vec3{step.x, step.y, 0};
  next.y = std::clamp(next.y, bottom, top);
  _transform->SetPosition(next);
  o.UpdateFacing();
  GameHelper::OrderByY(*_transform);
  return eng::TaskStatus::Running;
}

}  // namespace torvik
