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

  // The fight's buttons a player may give keys to, in the order the controls page lists them.
  static const std::vector<std::string>& ButtonNames();
  // The key names that drive `button` once `remap` is applied (none: it has lost every key).
  static std::vector<std::string> KeysOf(const std::string& button, const Remap& remap);
  // Gives `key` to `button` in `remap`: another button that had the key named loses it (back to
  // its defaults). Answers the button whose key it was ("" when none).
  static std::string Assign(Remap& remap, const std::string& button, const std::string& key);
  // Applies every entry it can; the ones it cannot are answered as one line each.
  static std::vector<std::string> Apply(eng::KeyboardSource& keys,
                                        const eng::InputControls& controls, const Remap& remap);
};

}  // namespace torvik
