#pragma once
// The on-screen controls of a fight (stick and buttons, from the touch controls, and the
// keyboard and gamepad legend) shown and hidden at once, and the hint marker over the ultimate
// button that the big-ball level lights.
#include "engine/ui/Widget.h"

namespace eng {
class TouchControls;
}

namespace torvik {

class ControlsLegend;
class PowerBar;

class ControlGroup : public eng::Widget {
 public:
  explicit ControlGroup(eng::TouchControls* touch);

  eng::Widget* NofityButton = nullptr;
  // The big-ball level's timing meter, which says when the hint is lit; none: never.
  const PowerBar* Meter = nullptr;
  // What to press on a keyboard or gamepad, shown and hidden with the controls; none: no strip.
  ControlsLegend* Legend = nullptr;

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
