#pragma once
// A boss that grows fiercer the longer it lives: its walking, dash, ultimate and combo chances rise
// by half its seconds alive.
#include "engine/bt/FieldSet.h"
#include "game/enemies/BaseEnemyInput.h"

namespace torvik {

class Boss7Input : public BaseEnemyInput {
 protected:
  eng::TaskStatus OnUpdate() override;
};

}  // namespace torvik
