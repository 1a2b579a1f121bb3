#pragma once
// The named controls of the menus, beside the fight's: the back key (Escape, the gamepad's
// Back), the pause key (P, the gamepad's Start) and the confirm key (Enter). On a page the
// fight's Attack (Space, J, gamepad A) also confirms and Dash (gamepad B) also goes back, and
// the move axes (arrows, WASD, stick, d-pad) move the focus.
#include <string_view>

namespace eng {
class InputControls;
}

namespace torvik {

class UiControls {
 public:
  static constexpr std::string_view Back = "Back";
  static constexpr std::string_view Pause = "Pause";
  static constexpr std::string_view Submit = "Submit";
  // Adds the menu buttons to `controls` (again: nothing new).
  static void Register(eng::InputControls& controls);
};

}  // namespace torvik
