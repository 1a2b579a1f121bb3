#pragma once
// The clawed beast of level 27, the last fight of the campaign: marks the player's spot, drops
// its claw on it and lifts and rakes a player caught under it.
#include "game/bosses/BaseBigBoss.h"

namespace torvik {

class BossSkith : public BaseBigBoss {
 protected:
  void OnStart() override;
};

}  // namespace torvik
