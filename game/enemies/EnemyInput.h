#pragma once
// The opponent that needs no attack slot: it always may walk, strikes when in reach every 2 s, and
// in line with its target spends ki on ultimate, blast or dash as its pacing row allows. No rolls.
#include "engine/bt/FieldSet.h"
#include "game/enemies/BaseEnemyInput.h"

namespace torvik {

class EnemyInput : public BaseEnemyInput {
 protected:
  eng::TaskStatus OnUpdate() override;
};

}  // namespace torvik
