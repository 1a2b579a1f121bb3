#pragma once
// Runs a fighter's behaviour tree once per frame, after the fighter's own per-frame step.
#include "game/core/TreeBrain.h"
#include "game/fighters/BaseEnemy.h"

namespace torvik {

class FighterBrain : public TreeBrain<BaseEnemy> {
 public:
  using TreeBrain::TreeBrain;
};

}  // namespace torvik
