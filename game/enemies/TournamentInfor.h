#pragma once
// The round row that drives a tournament or versus opponent, put on the opponent's object by the
// level manager when it spawns it.
#include "engine/scene/Component.h"
#include "game/profile/TournamentRownData.h"

namespace torvik {

class TournamentInfor : public eng::Component {
 public:
  TournamentRownData Data;
};

}  // namespace torvik
