#pragma once
// What to press for each of the fight's moves on one device, with the player's own keys and pad
// buttons: the words the how-to card, the fight's legend and the controls page show.
#include <string>
#include <vector>

#include "engine/input/DeviceInUse.h"

namespace torvik {

class DesktopSettings;

struct ControlHint {
  std::string Action;   // "ATTACK"
  std::string Binding;  // "J / SPACE", "HOLD Y", "NONE" when a button has lost its key
};

class ControlHints {
 public:
  // The keys or pad buttons of one fight button ("Attack") on a keyboard or a gamepad, as the
  // player sees them: "J / SPACE", "LB", "NONE". `desktop` null: the defaults.
  static std::string Binding(eng::InputDevice device, const std::string& button,
                             const DesktopSettings* desktop);
  // Every move, in the order a new player learns them, then the way to pause.
  static std::vector<ControlHint> For(eng::InputDevice device, const DesktopSettings* desktop);
  // How the game names a fight button ("Gong") to the player: "CHARGE KI".
  static std::string ActionName(const std::string& button);
  // What presses the button a hint points at: "TAP", "PRESS ENTER", or the pad's confirm
  // ("PRESS A", the player's Attack button).
  static std::string PressWord(eng::InputDevice device, const DesktopSettings* desktop);
  // The name of the device as a title: "KEYBOARD", "GAMEPAD", "TOUCH".
  static const char* Title(eng::InputDevice device);
};

}  // namespace torvik
