#pragma once
// A ki bullet flying straight at its speed; gone once it is 15 units from the camera.
#include "game/skills/BaseBullet.h"

namespace torvik {

class Bullet : public BaseBullet {
 public:
  bool isFacingLeft = false;

  void SetDam(float dam, bool isPlayerBullet, eng::Vec3 startPosition, bool isFacingLeft) override;
  void UpdateScale();

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnUpdate() override;

 private:
  bool _isViewed = false;
};

}  // namespace torvik
