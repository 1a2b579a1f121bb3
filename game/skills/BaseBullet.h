#pragma once
// Base of the small straight-flying ki bullets: the damage rule when the bullet enters a fighter
// of the other side (player bullets hurt enemies, enemy bullets the player). Fighters lying
// knocked down or dead are passed through; big bosses are hurt and the bullet flies on.
#include <array>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace eng {
class BoxCollider2D;
}

namespace torvik {

class BaseCharacter;

class BaseBullet : public eng::Component {
 public:
  const eng::ObjectTemplate* ExpPrefab = nullptr;  // the burst where it strikes
  bool isPlayerBullet = false;
  float dam = 0;
  float speed = 15;  // units/s
  eng::Transform* trans = nullptr;
  eng::Vec3 Direct{1, 0, 0};
  eng::Vec2 boxSize{0.5f, 0.3f};  // its trigger box

  virtual void SetDam(float dam, bool isPlayerBullet, eng::Vec3 startPosition, bool isFacingLeft);
  void RemoveBullet();
  void SpawnBulletExplosive();

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  // Finds the fighters whose bodies came into the box since the last frame and applies the
  // damage rule to each; false when the bullet is gone.
  bool CheckEnter();

 private:
  bool OnEnter(BaseCharacter& other);
  // Fighters inside the box last frame: a fighter counts once on entering, like a trigger.
  std::array<const BaseCharacter*, 6> _inside{};
  std::size_t _insideCount = 0;
};

}  // namespace torvik
