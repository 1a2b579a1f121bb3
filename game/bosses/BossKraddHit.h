#pragma once
// A named place in a Kradd tree for a hit reaction of its own; it does nothing and fails, so a
// tree that names it goes on to the shared hit reaction.
#include "game/bosses/BaseBigBossAction.h"

namespace torvik {

class BossKraddHit : public BaseBigBossAction {
 protected:
  eng::TaskStatus OnUpdate() override { return eng::TaskStatus::Failure; }
};

}  // namespace torvik
