#pragma once
// The named controls of the menus, beside the fight's: the back key (Escape, the gamepad's
// Back), the pause key (P, the gamepad's Start) and the confirm key (Enter). On a page the
// fight's Attack (Space, J, gamepad A) also confirms and Dash (gamepad B) also goes back, and
// the move axes (arrows, WASD, stick, d-pad) move the focus.
#include <string_view>

namespace eng {
class GamepadSource;
class InputControls;
class KeyboardSource;
}  // namespace eng

namespace torvik {

class UiControls {
 public:
  static constexpr std::string_view Back = "Back";
  static constexpr std::string_view Pause = "Pause";
  static constexpr std::string_view Submit = "Submit";
  // Adds the menu buttons to `controls` (again: nothing new).
  static void Register(eng::InputControls& controls);
  // Escape and the phone's back key go back, P pauses, Enter and keypad Enter confirm.
  static void BindKeys(eng::KeyboardSource& keys, const eng::InputControls& controls);
  // Start pauses, Back (select) goes back.
  static void BindPad(eng::GamepadSource& pads, const eng::InputControls& controls);
};

}  // namespace torvik
