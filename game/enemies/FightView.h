#pragma once
// Where the enemy tasks look in the fight: the camera's x (the centre of what the player sees),
// the player fighter, the strip's depth band, and the level's attack clock.
#include "engine/math/Vec.h"

namespace torvik {

class BaseEnemy;
class PlayerController;

struct FightView {
  // 0 when no camera exists (tests of a bare fighter).
  static float CameraX();
  // Half the width of what the camera shows on the fighting plane, as it is now (the field of
  // view changes with the level and the zoom); the configured width when no camera exists.
  static float HalfViewWidth();
  // How far from the camera's x a fighter stands in sight: its body half a unit inside the edge
  // of the view, so the player sees it and where its blasts come from.
  static float SightHalfWidth() { return HalfViewWidth() - kInsideEdge; }
  static constexpr float kInsideEdge = 0.5f;
  static PlayerController* Player();
  // A depth drawn uniformly on the strip between BottomY and TopY.
  static float RandomY();
  // The level's clock of the last enemy attack becomes now, for computer-driven fighters only.
  static void RefreshAttackClock(const BaseEnemy& fighter);
};

}  // namespace torvik
