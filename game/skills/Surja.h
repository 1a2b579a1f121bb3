#pragma once
// The energy wave of the fighters' ultimates: a beam that grows from the hands along its own x
// axis for `Duration`, striking whatever stands in it every 0.1 s: five light ticks, then ticks
// that knock down (big bosses take the owner's full ultimate damage every tick). A stopped beam
// stays at full length until the ultimate that spawned it clears it.
#include "game/skills/BaseSkill.h"
#include "game/skills/BeamBody.h"

namespace torvik {

class Surja : public BaseSkill {
 public:
  float bonusSize = 1;
  double lastHitTime = 0;
  int hitTime = 0;  // damage ticks so far
  bool isEndSkill = false;
  float Duration = 5;
  float CurTime = 0;
  float CurLeng = 0;
  float Speed = 12;  // units/s
  float minLeng = 0;

  void StartSkill(BaseEnemy* owner) override;
  void ResetSkill();
  const BeamBody& Body() const { return _body; }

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
