#pragma once
// Returns its object to the effect pool once its lifetime has passed since it was switched on.
#include "engine/scene/Component.h"

namespace torvik {

class AutoDespawn : public eng::Component {
 public:
  float duration = 1;
  float curTime = 0;
  void Init(float seconds) {
    duration = seconds;
    curTime = 0;
  }

 protected:
  void OnEnabled() override { curTime = 0; }
  void OnUpdate() override;
};

// Switches its object off once more than LiveTime has passed since it was switched on.
class AutoHideObj : public eng::Component {
 public:
  float LiveTime = 1;
  double startTime = 0;

 protected:
  void OnEnabled() override;
  void OnUpdate() override;
};

// Turns its object about the view axis, speed x 100 degrees a second (frame-rate independent).
class AutoRotate : public eng::Component {
 public:
  float speed = 100;

 protected:
  void OnUpdate() override;
};

}  // namespace torvik
