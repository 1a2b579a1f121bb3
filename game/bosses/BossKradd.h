#pragma once
// The warlord of level 20, in the look of fighter 14: walks up to the player and strikes with a
// random basic attack. It stands among the level's enemies while it lives (the attack slots and
// the player's aim see it) and leaves them when it dies.
#include "game/bosses/FighterLookBoss.h"

namespace torvik {

class BossKradd : public FighterLookBoss {
 public:
  BossKradd() { LookIndex = 14; }

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDeathStarted() override;
};

}  // namespace torvik
