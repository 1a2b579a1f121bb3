/*
 * Puts an arrow on the edge of a box in the direction of the offset it is given, and hides it
 * while that offset lies inside the box. OnStart sizes the box from the camera's aspect.
 */
#include "game/core/Indicator.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/CameraController.h"
#include "engine/scene/GameObject.h"
#include "game/core/FightPlayer.h"
#include "game/core/GameController.h"
#include "game/core/GameHelper.h"

namespace torvik {

float Indicator::CameraAspect() {
  auto* gc = GameController::Instance;
  return gc && gc->Camera() ? gc->Camera()->Camera().Aspect() : 16.f / 9.f;
}

void Indicator::OnCreated() {
  _transform = &GetTransform();
  _renderObj = GetGameObject().Child(0);
}

void Indicator::OnStart() {
  _camHeight = 3;
  _camWidth = CameraAspect() * 3;
}

void Indicator::UpdateIndicator(eng::Vec3 d) {
  _deltal = d;
  float a = std::atan2(d.y, d.x);
  float x = _position.x, y = _position.y;
  // The side edge is tried first, and the top or bottom takes over if the line leaves there. With
  // a box of 5.33 by 3, d = (8, 2) gives (5.33, 1.33); d = (8, 6) would give y = 4, so it becomes
  // (4, 3).
  if (std::fabs(d.x) >= _camWidth) {
    _isOut = true;
    x = std::clamp(d.x, -_camWidth, _camWidth);
    y = std::tan(a) * x;
    if (std::fabs(y) >= _camHeight) {
      y = std::clamp(d.y, -_camHeight, _camHeight);
      x = y / std::tan(a);
    }
  } else if (std::fabs(d.y) >= _camHeight) {
    _isOut = true;
    y = std::clamp(d.y, -_camHeight, _camHeight);
    x = y / std::tan(a);
    if (std::fabs(x) > _camWidth) {
      x = std::clamp(d.x, -_camWidth, _camWidth);
      y = std::tan(a) * x;
    }
  } else {
    _isOut = false;
  }
  _position = {x, y, 0};
  // Only the child is switched, so this component's own object stays active and goes on being
  // placed and turned.
  if (_renderObj) _renderObj->SetActive(_isOut);
  auto* gc = GameController::Instance;
  float camX = gc && gc->Camera() ? gc->Camera()->Camera().Position.x : 0.f;
  float playerY = gc && gc->player ? gc->player->PlayerObject().GetTransform().Position().y : 0.f;
  _transform->SetPosition({camX + x, playerY + y, 0});
  _transform->SetRotation(GameHelper::GetAngleOfVector(d.XY()));
}

}  // namespace torvik
