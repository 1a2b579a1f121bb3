#pragma once
// Slides the picture of a background item across its rectangle at a steady speed (drifting
// clouds, flowing water): the texture offset grows by Speed x rate each second, where the rate
// makes a 1280-pixel picture move Speed picture widths a second.
#include "engine/scene/Component.h"
#include "game/background/BackgroundSprite.h"

namespace torvik {

class BackgroundAutoScroll : public eng::Component {
 public:
  static constexpr float kReferencePixels = 1280;

  explicit BackgroundAutoScroll(bool isUseScale = false) : _isUseScale(isUseScale) {}

  float Speed = 1;

  // Takes the rate from the picture now on the renderer (0 without one: nothing scrolls) and,
  // for a template that asks for it, stretches the texture by the object's x scale.
  void Init();
  float Rate() const { return _rate; }
  BackgroundMaterial* Material() const { return _material; }

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnUpdate() override;

 private:
  BackgroundSprite* _render = nullptr;
  BackgroundMaterial* _material = nullptr;
  float _rate = 0;
  bool _isUseScale;
};

}  // namespace torvik
