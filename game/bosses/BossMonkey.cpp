/*
 * Targets the player when the boss starts and then turns the figure's eyes to him on each update.
 * A figure without bound eyes, or a start without a player, leaves the eyes alone.
 */
#include "game/bosses/BossMonkey.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/GameObject.h"
#include "game/fighters/PlayerController.h"

namespace torvik {

void BossMonkey::OnStart() {
  Target = PlayerController::Instance;
  if (auto* figure = GetGameObject().GetComponentInChildren<eng::SkeletonAnimation>())
    if (figure->Eyes().IsBound()) Constraint = &figure->Eyes();
  Player = PlayerController::Instance ? &PlayerController::Instance->GetTransform() : nullptr;
}

void BossMonkey::OnUpdate() {
  // Eyes on the player's face, not on the feet.
  if (Constraint && Player) Constraint->SetTarget(Player->Position() + eng::Vec3{0, 1.4f, 0});
}

}  // namespace torvik
