#pragma once
// The flight both of the fighters' fire balls share: the ball swells in place for 0.6 s, then
// flies along `Direct`; once it has latched onto a fighter it rides along with it until that
// fighter falls, is knocked down or leaves, then flies on. Gone 3 s after it set off, or once it
// is more than 10 units from the camera. What it burns, and how hard, is each ball's own.
#include "game/skills/BaseSkill.h"
#include "game/skills/FireBallLook.h"

namespace torvik {

enum class UltimateFireState : std::int32_t { Start = 0, Flying = 1, Hit = 2 };

class FireBallFlight : public BaseSkill {
 public:
  eng::Vec2 boxSize;
  double lastHitTime = 0;
  int hitTime = 0;
  bool isHit = false;
  BaseCharacter* hitTarget = nullptr;
  UltimateFireState State = UltimateFireState::Start;
  float CurTime = 0;
  eng::Vec3 Direct{1, 0, 0};
  float Speed = 5;

 protected:
  // `climbsWhileRiding`: a ball riding along with its target still rises or sinks along `Direct`.
  FireBallFlight(eng::Vec2 box, bool climbsWhileRiding)
      : boxSize(box), _climbsWhileRiding(climbsWhileRiding) {}

  void OnCreated() override;
  void OnEnabled() override;
  void OnUpdate() override;

  // Called once a tick while the ball is out of its swell.
  virtual void CheckDamage() = 0;
  // The ball's picture starts afresh where it stands (on launch).
  void RestartLook();
  bool IsAhead(const BaseCharacter& c) const;
  // The ball rides along with `c` from now on.
  void Latch(BaseCharacter* c);

 private:
  FireBallLook _look;
  float _age = 0;
  bool _climbsWhileRiding;
};

}  // namespace torvik
