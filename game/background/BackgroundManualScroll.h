#pragma once
// Moves the picture of a scene object with the camera instead of moving the object: each frame
// the texture offset follows the camera's travel, scaled so that one unit of camera travel moves
// the picture as far as the object's width covers in pixels.
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "game/background/BackgroundSprite.h"

namespace eng {
class Transform;
}

namespace torvik {

class BackgroundManualScroll : public eng::Component {
 public:
  explicit BackgroundManualScroll(bool isUseScale = false) : _isUseScale(isUseScale) {}

  // Taken from the object named "MainCamera" on creation when not set before.
  eng::Transform* CameraTransform = nullptr;

  float Rate() const { return _rate; }

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  BackgroundSprite* _render = nullptr;
  BackgroundMaterial* _material = nullptr;
  float _speed = 1;  // kept for authored scenes; the rate alone sets the pace
  float _rate = 0;
  bool _isUseScale;
  eng::Vec3 _oldCamPosition;
};

}  // namespace torvik
