#pragma once
// The lobbed projectile of a boss's volley: it marks where the player stands, waits a moment,
// then flies at that spot; it hurts the player it meets on the way (and is gone) or bursts when
// it comes down on the mark, shaking the ground.
#include "engine/math/Vec.h"
#include "engine/physics/ContactFilter2D.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"

namespace eng {
class BoxCollider2D;
class Transform;
}  // namespace eng

namespace torvik {

class BaseBigBossBullet : public eng::Component {
 public:
  static constexpr float MarkWait = 0.3f;
  float moveSpeed = 3;
  float Dam = 10;
  const eng::ObjectTemplate* explosivePrefab = nullptr;
  bool isMove = false;
  eng::Vec3 moveDirect;
  float minY = 0;
  eng::Transform* Owner = nullptr;
  eng::Transform* _trans = nullptr;
  eng::PooledRef NotifyAttackPosition;  // the marker under the target
  eng::Vec3 _targetPosition;
  eng::BoxCollider2D* Box = nullptr;  // touches the player on its way
  eng::ContactFilter2D PlayerFilter;

  void Init(eng::Vec3 attackPosition);
  eng::Vec3 TargetPosition() const { return _targetPosition; }

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnUpdate() override;

 private:
  eng::Routine Launch(eng::Vec3 attackPosition);
  bool CheckPlayerContact();
  void Burst();
  void Remove();

  eng::TweenHandle _grow;
};

}  // namespace torvik
