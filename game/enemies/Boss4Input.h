#pragma once
// A teleporting boss: it walks after 4 s without a combo, teleports every 3 s, and with a slot in
// line blasts and throws its ultimate from afar or strikes up close. It never dashes.
#include "engine/bt/FieldSet.h"
#include "game/enemies/BaseEnemyInput.h"

namespace torvik {

class Boss4Input : public BaseEnemyInput {
 protected:
  eng::TaskStatus OnUpdate() override;
};

}  // namespace torvik
