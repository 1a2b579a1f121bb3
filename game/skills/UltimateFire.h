#pragma once
// A flaming projectile thrown slightly downwards the way its owner faces. It burns one fighter
// at a time for 5 every 0.2 s, stopping it and latching onto the first one ahead; after its
// fifth hit every fighter in it takes 10 with a knock-down on every tick. Big bosses are left
// alone: only fighters with the full fighter body burn.
#include "game/skills/BaseSkill.h"
#include "game/skills/FireBallLook.h"
#include "game/skills/FireOrb.h"

namespace torvik {

class UltimateFire : public BaseSkill {
 public:
  eng::Vec2 boxSize{1.1f, 1.0f};
  double lastHitTime = 0;
  int hitTime = 0;
  bool isHit = false;
  BaseEnemy* hitTarget = nullptr;
  float YValue = -0.3f;
  UltimateFireState State = UltimateFireState::Start;
  float CurTime = 0;
  eng::Vec3 Direct{1, 0, 0};
  float Speed = 5;

  void StartSkill(BaseEnemy* owner) override;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnUpdate() override;

 private:
  void CheckDamage();
  FireBallLook _look;
  float _age = 0;
};

}  // namespace torvik
