/*
 * Answers the enemy tasks' questions about the view, the player and the level from the game's
 * global objects. They are looked up again on each call, so results follow the present state. The
 * lookups of camera and depth have a fallback value, which lets them work before those objects
 * exist.
 */
#include "game/enemies/FightView.h"

#include "engine/camera/CameraController.h"
#include "engine/platform/Random.h"
#include "game/core/FightLevel.h"
#include "game/core/GameConfig.h"
#include "game/core/GameController.h"
#include "game/fighters/BaseEnemy.h"
#include "game/fighters/PlayerController.h"

namespace torvik {

float FightView::CameraX() {
  auto* gc = GameController::Instance;
  return gc && gc->Camera() ? gc->Camera()->Camera().Position.x : 0.f;
}

float FightView::HalfViewWidth() {
  auto* gc = GameController::Instance;
  return gc && gc->Camera() ? gc->Camera()->Camera().HalfWidthAt(0) : GameConfig::CamWidth;
}

// The controller's player comes first; the global instance is used only when that gives none.
PlayerController* FightView::Player() {
  auto* gc = GameController::Instance;
  if (PlayerController* p = PlayerController::Of(gc)) return p;
  return PlayerController::Instance;
}

float FightView::RandomY() {
  if (GameConfig::Instance) return GameConfig::Instance->GetVerticalRandom();
  return eng::Random::Global().Range(-1.f, 1.f);
}

// Does nothing when IsAI is false or no level is current.
void FightView::RefreshAttackClock(const BaseEnemy& fighter) {
  if (fighter.IsAI && FightLevel::Current) FightLevel::Current->LastTimeEnemyAttack = fighter.Now();
}

}  // namespace torvik
