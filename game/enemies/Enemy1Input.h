#pragma once
// The simplest walker: with an attack slot it closes in and strikes (81 in 100 once 3 s passed
// since its last combo); without one it only idles.
#include "engine/bt/FieldSet.h"
#include "game/enemies/BaseEnemyInput.h"

namespace torvik {

class Enemy1Input : public BaseEnemyInput {
 protected:
  eng::TaskStatus OnUpdate() override;
};

}  // namespace torvik
