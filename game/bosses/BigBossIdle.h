#pragma once
// The pause between a boss's attacks: faces the target and idles until `IdleDuration` has passed
// since the last attack (Success: attack now); fails when the boss is hurt or dead.
#include "game/bosses/BaseBigBossAction.h"

namespace torvik {

class BigBossIdle : public BaseBigBossAction {
 public:
  bool isRunning = false;
  float duration = 0;

 protected:
  void OnStart() override;
  eng::TaskStatus OnUpdate() override;
};

}  // namespace torvik
