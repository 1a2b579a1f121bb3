#pragma once
// A player's own keys and pad buttons for the fight's buttons and keys for its four ways to walk,
// from the desktop settings file's "keys" and "pad" objects ({"Attack": "H", "MoveUp": "Z"},
// {"Attack": "x"}): each named control loses its default keys (or pad buttons) and takes the one
// given. One taken from another button moves to the named
// one. What is the game's own way back, its pause and the window's keys (Escape, F11, F12; the
// pad's Back, Start and Guide, and the d-pad that walks) is never taken, so a player is never
// stuck.
//
// Keys are named by SDL's key names ("Left Shift"), pad buttons by SDL's controller button names
// ("a", "leftshoulder") and the triggers by SDL's axis names ("lefttrigger", "righttrigger"):
// what the settings file holds.
#include <string>
#include <utility>
#include <vector>

#include "engine/input/DeviceInUse.h"

namespace eng {
class GamepadSource;
class KeyboardSource;
}  // namespace eng

namespace torvik {

class KeyRemap {
 public:
  using Remap = std::vector<std::pair<std::string, std::string>>;  // button name, key name

  // The fight's buttons a player may give keys and pad buttons to, in the order the controls
  // page lists them.
  static const std::vector<std::string>& ButtonNames();
  // The four ways to walk, which take keys only (a pad walks with its stick and d-pad).
  static const std::vector<std::string>& MoveNames();
  static bool IsMove(const std::string& control);
  // The key (or pad button) names that drive `button` once `remap` is applied on that device
  // (none: it has lost every one).
  static std::vector<std::string> KeysOf(eng::InputDevice device, const std::string& button,
                                         const Remap& remap);
  // Gives `key` to `button` in `remap`: another button that had the key named loses it (back to
  // its defaults). Answers the button whose key it was ("" when none).
  static std::string Assign(eng::InputDevice device, Remap& remap, const std::string& button,
                            const std::string& key);
  // True when giving the pad button `key` to `button` would leave Attack without a pad button:
  // on a pad it is what confirms on the menus, so a pad player would be stuck.
  static bool LeavesNoConfirm(const Remap& pad, const std::string& button, const std::string& key);
  // The game's own keys and pad buttons, never given to a fight button.
  static bool IsKept(eng::InputDevice device, const std::string& key);
  // How the game shows a key or pad button to the player: "LEFT SHIFT", "LB".
  static std::string Shown(eng::InputDevice device, const std::string& key);
  // Drops from a hand-written map (in the file's order) each entry that cannot apply, with one
  // line naming its place in the file ("/pad/Dash: ...") and what is wrong: an unknown control
  // or key, one kept for the game, a control named twice or a key given to two controls (the
  // first keeps it, the other keeps its own), and on a pad every entry that would leave Attack,
  // the menus' confirm, without a button. What is dropped changes nothing else.
  static std::vector<std::string> Resolve(eng::InputDevice device, Remap& remap);
  // Applies a map, resolved as above, onto a source holding the fight's default map; answers
  // Resolve's lines.
  static std::vector<std::string> Apply(eng::KeyboardSource& keys, const Remap& remap);
  static std::vector<std::string> Apply(eng::GamepadSource& pads, const Remap& remap);
};

}  // namespace torvik
