#pragma once
// A fire ball of the fighters' ultimates: it swells for 0.6 s, flies along the aimed direction,
// burns what it touches every 0.1 s and latches onto the first fighter it passes, riding along
// with it. After five ticks (counted whether or not anything was hit) every tick knocks down.
// Gone 3 s after it set off, or once it is more than 10 units from the camera.
#include <vector>

#include "game/skills/BaseSkill.h"
#include "game/skills/FireBallLook.h"

namespace torvik {

enum class UltimateFireState : std::int32_t { Start = 0, Flying = 1, Hit = 2 };

class FireOrb : public BaseSkill {
 public:
  eng::Vec2 boxSize{0.9f, 0.9f};
  double lastHitTime = 0;
  int hitTime = 0;
  bool isHit = false;
  BaseCharacter* hitTarget = nullptr;
  const char* StartAnim = "start";
  const char* LoopAnim = "loop";
  UltimateFireState State = UltimateFireState::Start;
  float CurTime = 0;
  eng::Vec3 Direct{1, 0, 0};
  float Speed = 5;

  void StartSkill(BaseEnemy* owner) override;
  void SetDirect(eng::Vec3 direct) override { Direct = direct; }

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnUpdate() override;

 private:
  void CheckDamage();
  bool IsAhead(const BaseCharacter& c) const;
  FireBallLook _look;
  float _age = 0;
};

}  // namespace torvik
