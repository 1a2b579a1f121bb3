#pragma once
// The arrow at the screen's edge that points at an enemy out of view. It runs along a box 3 units
// high each way and 3 x aspect wide, centred on the camera's x and the player's height.
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace eng {
class GameObject;
}

namespace torvik {

class Indicator : public eng::Component {
 public:
  float _camWidth = 6;
  float _camHeight = 3;
  eng::Transform* _transform = nullptr;
  eng::GameObject* _renderObj = nullptr;
  bool _isOut = false;
  eng::Vec3 _position{};
  eng::Vec3 _deltal{};

  void UpdateIndicator(eng::Vec3 deltal);
  // The camera x and player y the box is centred on (taken from the scene when not set).
  static float CameraAspect();

 protected:
  void OnCreated() override;
  void OnStart() override;
};

}  // namespace torvik
