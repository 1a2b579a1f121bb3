#pragma once
// Entrance of an enemy that walks in from an edge of the map: it walks straight at the player
// until it is within 2 units of them horizontally or is hurt, then it is released (CanSit
// cleared) and the rest of its tree takes over for good. A freeze releases it at once.
#include "game/enemies/EntranceAction.h"

namespace torvik {

class MoveFromSideAction : public EntranceAction {
 public:
  // How near (along x) the walker comes before it joins the fight.
  static constexpr float JoinDistance = 2;

 protected:
  eng::TaskStatus Enter() override;
};

}  // namespace torvik
