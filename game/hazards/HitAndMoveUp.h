#pragma once
// Makes a piece of scenery hop: struck, it jumps a little off its resting place and falls back
// under a heavy gravity, bouncing on the first landings. Sits on the drawn part of the object, so
// the object's own place and collider stay where they are.
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace torvik {

class HitAndMoveUp : public eng::Component {
 public:
  static constexpr float GravityScale = 8;
  static constexpr float Gravity = 9.81f;  // units/s^2, the world's pull
  static constexpr float HitJumpHeight = 0.3f;
  static constexpr float MinJumpHeight = 0.5f, MaxJumpHeight = 0.8f;

  eng::Vec3 defaultOffset{};  // the resting local position, taken when created
  float maxHeight = 0.8f;
  float Power = 3;  // speed of the first bounce, halved at each landing
  bool isActive = false;
  int index = 0;  // 1 after Jump, 0 after HitJump

  // A jump up to a height drawn from [0.5, 0.8] over the resting place.
  void Jump();
  // The small hop of a blow.
  void HitJump();
  float VerticalSpeed() const { return _velocityY; }

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnUpdate() override;

 private:
  void JumpTo(float height);
  float _velocityY = 0;
};

}  // namespace torvik
