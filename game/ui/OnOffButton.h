#pragma once
// A switch button: its icon and its pill show on or off (the off look greys the pill and
// strikes the icon through). What a press changes is the owner's business: it wires OnClick
// and calls SetState with the new value.
#include "engine/ui/Button.h"
#include "game/ui/PaintedIcon.h"

namespace eng {
class Text;
}

namespace torvik {

class OnOffButton : public eng::Button {
 public:
  OnOffButton(std::string_view name, IconKind icon, std::string_view label);

  bool state = true;
  void SetState(bool isOn);
  void UpdateState() { SetState(state); }

 private:
  PaintedIcon* _icon = nullptr;
  eng::Text* _stateText = nullptr;
};

}  // namespace torvik
