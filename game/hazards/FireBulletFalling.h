#pragma once
// A fire ball falling from the sky onto a spot marked on the ground: it speeds up as it falls,
// bursts where it lands (the landing hurts nobody) and is gone 0.3 s later. Touching the player
// on the way down burns it and bursts the ball at once. A ball that cannot land (its direction
// does not point down) is taken away once it is far off the screen.
#include "engine/math/Vec.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace eng {
class SpriteRenderer;
}

namespace torvik {

class FireBulletFalling : public eng::Component {
 public:
  static constexpr float Damage = 10;
  static constexpr float WarningLife = 5;
  static constexpr float LandedLinger = 0.3f;
  static constexpr float LandingEffectLife = 1.5f;
  // Beyond this distance from the camera (either way) a ball is gone for good.
  static constexpr float LostDistance = 20;

  eng::Vec3 direct{0, -1, 0};
  float minY = 0;
  float moveSpeed = 6;  // units/s when it starts to fall; one more every second
  float curSpeed = 0;
  const eng::ObjectTemplate* exposiveEffect = nullptr;
  // The burning area that meets the player's body, around the ball.
  eng::Vec2 boxSize{0.6f, 0.6f};
  // The drawn ball, turned along its fall.
  eng::Transform* Picture = nullptr;

  void Init(eng::Vec3 position, float minY, eng::Vec3 direct);
  // Lands at once and goes back to its pool.
  void Explosive();
  // Where it will land: the point of its line at the landing height.
  static eng::Vec3 LandingSpot(eng::Vec3 position, float minY, eng::Vec3 direct);
  bool IsLive() const { return _isLive; }
  eng::Vec3 WarningSpot() const { return _spot; }
  eng::GameObject* WarningMarker() const;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnUpdate() override;

 private:
  void MakeDamage();
  void ReturnToPool();
  void CheckContact();
  void ReleaseWarning();

  bool _isLive = false;
  double _endTime = 0;
  eng::Vec3 _spot{};
  float _startY = 0;
  eng::PooledRef _warningDamage;
};

}  // namespace torvik
