#pragma once
// Keeps the three copies of the background's item group around the camera: a copy that falls
// more than a limit behind the camera jumps three steps ahead, so the scenery never runs out
// however far the camera travels, and nothing is created or destroyed on the way.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace torvik {

class BackgroundGroupLoopManager : public eng::Component {
 public:
  float LimitLeft = 0;
  float LimitRight = 0;
  float Step = 0;  // width of one group
  std::vector<eng::Transform*> Groups;
  float oldX = 0;  // camera x last frame

  // The camera to follow; when none is set on creation, the object named "MainCamera".
  void SetCameraTransform(eng::Transform* camera);
  eng::Transform* CameraTransform() const { return _cameraTransform; }
  // One frame of recycling against the camera's current x.
  void Recycle();

 protected:
  void OnCreated() override;
  void OnLateUpdate() override { Recycle(); }

 private:
  eng::Transform* _cameraTransform = nullptr;
  float _curX = 0;
};

}  // namespace torvik
