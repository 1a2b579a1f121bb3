#include "game/ui/ActiveDebug.h"

namespace torvik {

ActiveDebug::ActiveDebug() {
  Name = "ActiveDebug";
  IsRaycastTarget = true;
}

bool ActiveDebug::OnPointerDown(const eng::PointerEvent&) {
  Touch();
  return true;
}

void ActiveDebug::Touch() {
  if (_now - lastTimeTouch < kQuickTap) {
    // The tenth quick tap (and every one after it) opens the page.
    if (numTouch++ >= kTaps - 1 && OnActivate) OnActivate();
  }
  lastTimeTouch = _now;
  IsPress = true;
  StartTime = _now;
}

void ActiveDebug::OnPointerUp(const eng::PointerEvent&) { IsPress = false; }

void ActiveDebug::OnUpdate(float dt) {
  _now += dt;
  if (IsPress && _now - StartTime >= kPressSeconds) {
    StartTime = _now;
    if (OnActivate) OnActivate();
  }
}

}  // namespace torvik
