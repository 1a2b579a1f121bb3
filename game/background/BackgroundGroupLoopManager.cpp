/*
 * Leapfrogs the background groups along x by comparing the camera's x from frame to frame, so the
 * stored x has to start at the camera's own position.
 */
#include "game/background/BackgroundGroupLoopManager.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace torvik {

void BackgroundGroupLoopManager::OnCreated() {
  if (!_cameraTransform) {
    if (eng::GameObject* cam = GetScene().Find("MainCamera"))
      SetCameraTransform(&cam->GetTransform());
  }
}

void BackgroundGroupLoopManager::SetCameraTransform(eng::Transform* camera) {
  _cameraTransform = camera;
  if (camera) oldX = _curX = camera->Position().x;
}

void BackgroundGroupLoopManager::Recycle() {
  if (!_cameraTransform) return;
  _curX = _cameraTransform->Position().x;
  if (!Groups.empty()) {
    const bool isMovingLeft = oldX > _curX;
    const std::size_t count = Groups.size() < 3 ? Groups.size() : 3;
    for (std::size_t i = 0; i < count; ++i) {
      eng::Transform* group = Groups[i];
      const float x = group->Position().x;
      if (isMovingLeft) {
        if (x > LimitRight + oldX) group->Translate({-3 * Step, 0, 0});
      } else if (x < LimitLeft + oldX) {
        // With Step 10, LimitLeft -12 and the camera's last x at 20, a group at 7 is below 8 and
        // moves by 30 to 37.
        group->Translate({3 * Step, 0, 0});
      }
    }
  }
  oldX = _curX;
}

}  // namespace torvik
