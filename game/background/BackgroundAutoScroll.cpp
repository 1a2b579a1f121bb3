#include "game/background/BackgroundAutoScroll.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace torvik {

namespace {
// The picture wraps, so only the fraction matters; keeping it small keeps it precise however
// long the fight lasts.
float Wrap(float v) { return v - std::floor(v); }
}  // namespace

void BackgroundAutoScroll::OnCreated() {
  _render = GetGameObject().GetComponent<BackgroundSprite>();
}

void BackgroundAutoScroll::Init() {
  _rate = 0;
  if (!_render) return;
  if (_render->HasSprite() && _render->TexturePixelWidth > 0)
    _rate = kReferencePixels / static_cast<float>(_render->TexturePixelWidth);
  if (_isUseScale)
    _render->Material.TextureScale = {GetTransform().LocalScale().x,
                                      _render->Material.TextureScale.y};
}

void BackgroundAutoScroll::OnEnabled() {
  if (!_render) return;
  _render->Material.TextureOffset = {0, 0};
  _material = &_render->Material;
}

void BackgroundAutoScroll::OnUpdate() {
  if (!_material) return;
  const float dt = GetScene().Time().DeltaTime();
  _material->TextureOffset.x = Wrap(_material->TextureOffset.x + Speed * _rate * dt);
}

}  // namespace torvik
