#pragma once
// What the fighters' wave and the map's beam share: a beam that grows from its start along its
// own x axis at `Speed` for `Duration`, its band breathing as it goes; each kind decides when it
// strikes and whom.
#include "game/skills/BaseSkill.h"
#include "game/skills/BeamBody.h"

namespace torvik {

class BaseBeam : public BaseSkill {
 public:
  float bonusSize = 1;
  double lastHitTime = 0;
  int hitTime = 0;  // damage ticks so far
  bool isEndSkill = false;
  float Duration = 5;
  float CurTime = 0;
  float CurLeng = 0;
  float Speed;  // units/s
  float minLeng = 0;

  void StartSkill(BaseEnemy* owner) override;
  void ResetSkill();
  const BeamBody& Body() const { return _body; }

 protected:
  // `pulseRate`: how fast the band breathes (radians a second). A beam that `isBreathingWhenDone`
  // keeps breathing at full length once its time is up; another stands still.
  BaseBeam(float speed, float pulseRate, bool isBreathingWhenDone);
  void OnCreated() override;
  void OnEnabled() override;
  void OnUpdate() override;
  // Called on every tick the beam grows.
  virtual void CheckDamage() = 0;

  BeamBody _body;

 private:
  void UpdateMidandEndPosition();
  float _pulseRate;
  bool _isBreathingWhenDone;
};

}  // namespace torvik
