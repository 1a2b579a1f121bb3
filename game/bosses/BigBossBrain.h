#pragma once
// Runs a big boss's behaviour tree once per frame while the boss is alive: an exploding boss
// does nothing more.
#include "game/bosses/BaseBigBoss.h"
#include "game/core/TreeBrain.h"

namespace torvik {

class BigBossBrain : public TreeBrain<BaseBigBoss> {
 public:
  using TreeBrain::TreeBrain;

 protected:
  bool Thinks(const BaseBigBoss* boss) const override { return boss && !boss->IsDead; }
};

}  // namespace torvik
