#pragma once
// A normal boss that decides even while hurt: in camera and in line it may dash, and with a slot it
// blasts and throws its ultimate from afar or strikes up close.
#include "engine/bt/FieldSet.h"
#include "game/enemies/BaseEnemyInput.h"

namespace torvik {

class Boss1Input : public BaseEnemyInput {
 public:
  // The numbers of this boss family (the sister bosses differ only here).
  int MovingPercent = 50;
  int SkillPercent = 100;
  float SkillDelay = 5;
  int UltimatePercent = 50;
  float UltimateDelay = 8;
  int ComboPercent = 30;
  float ComboDelay = 5;

 protected:
  eng::TaskStatus OnUpdate() override;
};

}  // namespace torvik
