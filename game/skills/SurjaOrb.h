#pragma once
// The map's energy beam: faster than the fighters' wave, with a blazing head. It strikes six
// times at most, 0.1 s apart whether or not anything stands in it; the sixth tick knocks down.
// Without an owner each tick deals DefaultDam. A freezing beam (the ice laser) freezes whoever
// its last tick strikes instead of knocking them down.
#include "game/skills/BaseSkill.h"
#include "game/skills/BeamBody.h"

namespace torvik {

class SurjaOrb : public BaseSkill {
 public:
  float bonusSize = 1;
  double lastHitTime = 0;
  int hitTime = 0;
  bool isEndSkill = false;
  float Duration = 5;
  float CurTime = 0;
  float CurLeng = 0;
  float Speed = 50;
  float minLeng = 0;
  bool IsFreezing = false;

  void StartSkill(BaseEnemy* owner) override;
  void ResetSkill();

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnUpdate() override;

 private:
  void UpdateMidandEndPosition();
  void CheckDamage();
  BeamBody _body;
};

}  // namespace torvik
