#pragma once
// A big boss in the look of fighter 13; no level fields it yet.
#include "game/bosses/FighterLookBoss.h"

namespace torvik {

class BossTorvik : public FighterLookBoss {
 public:
  BossTorvik() { LookIndex = 13; }
};

}  // namespace torvik
