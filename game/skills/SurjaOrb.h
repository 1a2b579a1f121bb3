#pragma once
// The map's energy beam: faster than the fighters' wave, with a blazing head. It strikes six
// times at most, 0.1 s apart whether or not anything stands in it; the sixth tick knocks down.
// Without an owner each tick deals DefaultDam. A freezing beam (the ice laser) freezes whoever
// its last tick strikes instead of knocking them down.
#include "game/skills/BaseBeam.h"

namespace torvik {

class SurjaOrb : public BaseBeam {
 public:
  bool IsFreezing = false;

  SurjaOrb() : BaseBeam(50, 53, false) {}

 protected:
  void CheckDamage() override;
};

}  // namespace torvik
