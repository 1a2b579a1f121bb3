#pragma once
// A plain-strip enemy that stands its ground: it faces the player and waits, and fails when hit
// so that its tree plays the hit reaction. Enemy decisions replace it on story levels.
#include "game/actions/BaseAction.h"

namespace torvik {

class EnemyStandInput : public BaseAction {
 protected:
  eng::TaskStatus OnUpdate() override;
};

}  // namespace torvik
