#pragma once
// The teleporter that also throws its ultimate at random: as Enemy5Input, with an ultimate ticket
// at full ki or in 30 of 100 decisions.
#include "game/enemies/Enemy5Input.h"

namespace torvik {

class EnemyKraddInputAction : public Enemy5Input {
 public:
  EnemyKraddInputAction() : Enemy5Input(30) {}
};

}  // namespace torvik
