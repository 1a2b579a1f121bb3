#pragma once
// Carried by every enemy and boss template of a story wave: which kind it is and whose look it
// wears, so each kind is recognisable on the strip.
#include "engine/scene/Component.h"
#include "game/core/Enums.h"

namespace torvik {

class EnemyKind : public eng::Component {
 public:
  EType Type = EType::Enemy1;
  bool IsBoss = false;
  // The look: an entry of the enemy catalogue, or of the fighter catalogue when IsFighterLook;
  // -1 draws a random enemy look at each spawn.
  int LookIndex = -1;
  bool IsFighterLook = false;
};

}  // namespace torvik
