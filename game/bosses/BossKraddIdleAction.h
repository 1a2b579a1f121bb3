#pragma once
// Kradd between strikes: succeeds at once when the player is out of reach (the walk follows),
// else idles facing the player until a strike is due.
#include "game/bosses/BaseBigBossAction.h"

namespace torvik {

class BossKraddIdleAction : public BaseBigBossAction {
 public:
  static constexpr float Reach = 2.5f;
  bool isRunning = false;

 protected:
  void OnStart() override;
  eng::TaskStatus OnUpdate() override;
};

}  // namespace torvik
