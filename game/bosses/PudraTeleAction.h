#pragma once
// The Pudra vanishes after every third blow it takes and reappears near the camera, a little
// behind the player's line, with a flash where it lands. One tick per run; fails only while the
// player is dead.
#include "game/bosses/BaseBigBossAction.h"

namespace torvik {

class PudraTeleAction : public BaseBigBossAction {
 public:
  static constexpr int HitsBeforeTeleport = 2;  // teleports once NumOfHit is above this
  static constexpr float InsideWall = 1;        // how far inside the arena it lands at least
  bool isRunning = false;

 protected:
  eng::TaskStatus OnUpdate() override;
};

}  // namespace torvik
