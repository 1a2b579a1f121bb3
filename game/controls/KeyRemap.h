#pragma once
// A player's own keys for the fight's buttons, from the desktop settings file's "keys" object
// ({"Attack": "H"}): each named button loses its default keys and takes the one given. A key
// already driving another button moves to the named one. The keys that are the game's way back
// and the window's own (Escape, F11, F12) are never taken, so a player is never stuck.
#include <string>
#include <utility>
#include <vector>

namespace eng {
class InputControls;
class KeyboardSource;
}  // namespace eng

namespace torvik {

class KeyRemap {
 public:
  using Remap = std::vector<std::pair<std::string, std::string>>;  // button name, key name

  // Applies every entry it can; the ones it cannot are answered as one line each.
  static std::vector<std::string> Apply(eng::KeyboardSource& keys,
                                        const eng::InputControls& controls, const Remap& remap);
};

}  // namespace torvik
