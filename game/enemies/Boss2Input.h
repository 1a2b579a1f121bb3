#pragma once
// A pushier normal boss: as Boss1Input, but it always walks once 4 s passed since its last combo,
// blasts every 8 s, throws its ultimate in 81 of 100 chances every 10 s and strikes every 3 s.
#include "game/enemies/Boss1Input.h"

namespace torvik {

class Boss2Input : public Boss1Input {
 public:
  Boss2Input() {
    MovingPercent = 100;
    SkillPercent = 100;
    SkillDelay = 8;
    UltimatePercent = 80;
    UltimateDelay = 10;
    ComboPercent = 100;
    ComboDelay = 3;
  }
};

}  // namespace torvik
