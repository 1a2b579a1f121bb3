#pragma once
// The tournament and versus opponent: every chance and delay comes from its round's row; it
// ignores the attack slots.
#include "game/enemies/BaseEnemyInput.h"

namespace torvik {

class TournamentInfor;

class TournamentEnemyInputAction : public BaseEnemyInput {
 public:
  TournamentInfor* tournamentInfor = nullptr;

 protected:
  void OnAwake() override;
  eng::TaskStatus OnUpdate() override;
};

}  // namespace torvik
