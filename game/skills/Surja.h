#pragma once
// The energy wave of the fighters' ultimates: a beam that grows from the hands along its own x
// axis for `Duration`, striking whatever stands in it every 0.1 s: five light ticks, then ticks
// that knock down (big bosses take the owner's full ultimate damage every tick). A stopped beam
// stays at full length, breathing, until the ultimate that spawned it clears it.
#include "game/skills/BaseBeam.h"

namespace torvik {

class Surja : public BaseBeam {
 public:
  Surja() : BaseBeam(12, 47, true) {}

 protected:
  void CheckDamage() override;
};

}  // namespace torvik
