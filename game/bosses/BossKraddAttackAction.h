#pragma once
// Kradd's strike: a random basic attack (01 to 09); the blow lands once, on the first frame, on
// up to three fighters already inside its attack box, for 20 each.
#include "game/bosses/BaseBigBossAction.h"

namespace torvik {

class FighterLookBoss;

class BossKraddAttackAction : public BaseBigBossAction {
 public:
  static constexpr float Damage = 20;
  static constexpr int MaxVictims = 3;
  FighterLookBoss* BossKradd = nullptr;
  bool isRunning = false;
  float duration = 0;

 protected:
  void OnAwake() override;
  void OnStart() override;
  eng::TaskStatus OnUpdate() override;

 private:
  void Strike();
};

}  // namespace torvik
