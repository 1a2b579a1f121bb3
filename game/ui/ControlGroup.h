#pragma once
// The on-screen controls of a fight (stick and buttons, from the touch controls) shown and
// hidden at once, and the hint marker over the ultimate button that the big-ball level lights.
#include "engine/ui/Widget.h"

namespace eng {
class TouchControls;
}

namespace torvik {

class PowerBar;

class ControlGroup : public eng::Widget {
 public:
  explicit ControlGroup(eng::TouchControls* touch);

  eng::Widget* NofityButton = nullptr;
  // The big-ball level's timing meter, which says when the hint is lit; none: never.
  const PowerBar* Meter = nullptr;

  void ShowControl();
  void HideControl();
  bool IsControlShown() const { return _isShown; }

 protected:
  void OnUpdate(float dt) override;

 private:
  eng::TouchControls* _touch;
  bool _isShown = false;
  float _age = 0;
};

}  // namespace torvik
