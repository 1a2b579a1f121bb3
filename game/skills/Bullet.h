#pragma once
// A ki bullet flying straight at its speed; gone once it is 15 units from the camera.
#include "engine/math/Vec.h"
#include "game/skills/BaseBullet.h"

namespace eng {
class SpriteRenderer;
}

namespace torvik {

class Bullet : public BaseBullet {
 public:
  bool isFacingLeft = false;

  void SetDam(float dam, bool isPlayerBullet, eng::Vec3 startPosition, bool isFacingLeft) override;
  void UpdateScale();
  // Paints the bolt's halo and tail in the shooter's ki colour; null brings back the colour of
  // its side (a pooled bolt may have flown for someone else).
  void SetKiColor(const eng::Color* tint);

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnUpdate() override;

 private:
  bool _isViewed = false;
  eng::SpriteRenderer* _halo = nullptr;
  eng::SpriteRenderer* _tail = nullptr;
  eng::Color _sideColor;
};

}  // namespace torvik
