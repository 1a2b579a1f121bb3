/*
 * Turns the camera's movement since the last update into a texture offset: creation finds the
 * sprite and the camera, enabling takes the sprite's material, start works out the rate, and
 * updates add the scaled travel.
 */
#include "game/background/BackgroundManualScroll.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/background/BackgroundAutoScroll.h"

namespace torvik {

namespace {
// Keeps the fraction, for negative values too: 1.25 gives 0.25 and -0.25 gives 0.75, so the offset
// does not grow with the camera's travel.
float Wrap(float v) { return v - std::floor(v); }
}  // namespace

void BackgroundManualScroll::OnCreated() {
  _render = GetGameObject().GetComponent<BackgroundSprite>();
  if (!CameraTransform) {
    if (eng::GameObject* cam = GetScene().Find("MainCamera"))
      CameraTransform = &cam->GetTransform();
  }
  if (CameraTransform) _oldCamPosition = CameraTransform->Position();
  (void)_speed;
}

void BackgroundManualScroll::OnStart() {
  // Stays 0, so the picture stands still, when the sprite or its pixel width is missing.
  _rate = 0;
  if (!_render) return;
  if (_render->HasSprite() && _render->TexturePixelWidth > 0)
    _rate = BackgroundAutoScroll::kReferencePixels /
            static_cast<float>(_render->TexturePixelWidth) * GetTransform().LocalScale().x;
  if (_isUseScale)
    _render->Material.TextureScale = {GetTransform().LocalScale().x,
                                      _render->Material.TextureScale.y};
}

void BackgroundManualScroll::OnEnabled() {
  if (!_render) return;
  _render->Material.TextureOffset = {0, 0};
  _material = &_render->Material;
}

void BackgroundManualScroll::OnUpdate() {
  if (!_material || !CameraTransform) return;
  const eng::Vec3 cam = CameraTransform->Position();
  const eng::Vec3 d = cam - _oldCamPosition;
  _oldCamPosition = cam;
  _material->TextureOffset = {Wrap(_material->TextureOffset.x + d.x * _rate),
                              Wrap(_material->TextureOffset.y + d.y * _rate)};
}

}  // namespace torvik
