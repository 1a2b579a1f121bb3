#pragma once
// A component that puts items into the frame's draw list. It is listed with the scene's
// RenderSystem while it is active and enabled; subclasses that override the enabled/disabled
// hooks must call these.
#include "engine/scene/Component.h"

namespace eng {

class DrawList;

class Renderable : public Component {
 public:
  virtual void Submit(DrawList& list) = 0;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace eng
