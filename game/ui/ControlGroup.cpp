/*
 * Switches the touch controls, the legend and the ultimate hint as one group, each of the first
 * two being optional. The hint is polled: OnUpdate lights it while the controls are shown and the
 * meter asks for it.
 */
#include "game/ui/ControlGroup.h"

#include <cmath>

#include "engine/input/TouchControls.h"
#include "game/ui/ControlsLegend.h"
#include "game/ui/PowerBar.h"
#include "game/ui/UiStyle.h"

namespace torvik {

ControlGroup::ControlGroup(eng::TouchControls* touch) : _touch(touch) {
  Name = "ControlGroup";
  Stretch();
  NofityButton = &Add<eng::Widget>();
  NofityButton->Name = "NofityButton";
  NofityButton->Place({1, 1}, {-330, -420}, {200, 120});
  UiStyle::Title(*NofityButton, "TAP!", {0.5f, 0.5f}, {0, 0}, {200, 110}, 90,
                 eng::Color::Hex(0xFFE680));
  NofityButton->SetActive(false);
}

void ControlGroup::ShowControl() {
  _isShown = true;
  if (_touch) _touch->Show();
  if (Legend) Legend->SetActive(true);
}

void ControlGroup::HideControl() {
  NofityButton->SetActive(false);
  _isShown = false;
  if (_touch) _touch->Hide();
  if (Legend) Legend->SetActive(false);
}

void ControlGroup::OnUpdate(float dt) {
  const bool isLit = _isShown && Meter && Meter->IsHintShown();
  if (isLit != NofityButton->IsActive()) NofityButton->SetActive(isLit);
  if (!NofityButton->IsActive()) return;
  _age += dt;
  // Swings between 0.88 and 1.12 about every 0.79 seconds (2π / 8); _age stands still while the
  // hint is off.
  NofityButton->Scale = 1 + 0.12f * std::sin(_age * 8);
}

}  // namespace torvik
