/*
 * Walks a fighter towards the player found in OnStart until it is close enough or time runs out.
 * Both endings, and having no player, set the state to None and return Success; being hurt returns
 * Failure and leaves the state alone.
 */
#include "game/enemies/MoveToPlayer.h"

#include <cmath>

#include "game/enemies/FightView.h"
#include "game/fighters/BaseEnemy.h"
#include "game/fighters/PlayerController.h"

namespace torvik {

using eng::TaskStatus;

void MoveToPlayer::OnStart() {
  PlayerController* player = FightView::Player();
  Target = player ? &player->GetTransform() : nullptr;
  IsRunning = false;
}

TaskStatus MoveToPlayer::OnUpdate() {
  BaseEnemy& o = *Owner;
  if (o.characterState != CharacterState::MoveToTarget) return TaskStatus::Success;
  if (o.IsTakeDam) return TaskStatus::Failure;
  if (!IsRunning) {
    IsRunning = true;
    o.IsMove = false;
    o.UpdateFacing();
    startTimeMove = Now();
  }
  if (!Target) {
    o.characterState = CharacterState::None;
    return TaskStatus::Success;
  }
  direct = Target->Position() - o.GetTransform().Position();
  direct.z = 0;
  // Both axes must fit: a gap of 0.7 across and 0.3 in depth keeps it walking.
  bool arrived = std::fabs(direct.x) <= 0.8f && std::fabs(direct.y) < 0.2f;
  if (arrived || Now() - startTimeMove > 3) {
    o.CheckFacing(Target->Position());
    o.characterState = CharacterState::None;
    return TaskStatus::Success;
  }
  // Normalized, so the distance left doesn't change the length of the direction passed on.
  o.Move(direct.Normalized());
  return TaskStatus::Running;
}

}  // namespace torvik
