#include "game/controls/KeyRemap.h"

#include <SDL.h>

#include "engine/input/InputControls.h"
#include "engine/input/KeyboardSource.h"
#include "game/controls/FightControls.h"

namespace torvik {

std::vector<std::string> KeyRemap::Apply(eng::KeyboardSource& keys,
                                         const eng::InputControls& controls, const Remap& remap) {
  std::vector<std::string> faults;
  const auto defaults = FightControls::Keys();
  // Checked first, then every named button's default keys go, then the new keys come: a key
  // given to one button is not taken away again by another's defaults.
  std::vector<std::pair<eng::ButtonId, SDL_Scancode>> accepted;
  for (const auto& [name, keyName] : remap) {
    const auto button = controls.FindButton(name);
    bool isFightButton = false;
    for (const eng::KeyBinding& b : defaults)
      isFightButton |= button && b.Button.IsValid() && b.Button == *button;
    if (!isFightButton) {
      faults.push_back("keys: '" + name + "' is not a fight button");
      continue;
    }
    const SDL_Scancode key = SDL_GetScancodeFromName(keyName.c_str());
    if (key == SDL_SCANCODE_UNKNOWN) {
      faults.push_back("keys: " + name + ": unknown key '" + keyName + "'");
      continue;
    }
    if (key == SDL_SCANCODE_ESCAPE || key == SDL_SCANCODE_F11 || key == SDL_SCANCODE_F12) {
      faults.push_back("keys: " + name + ": " + keyName + " is kept for the game itself");
      continue;
    }
    accepted.emplace_back(*button, key);
  }
  for (const auto& [button, key] : accepted)
    for (const eng::KeyBinding& b : defaults)
      if (b.Button == button) keys.Unbind(b.Key);
  for (const auto& [button, key] : accepted) keys.Bind(key, button);
  return faults;
}

}  // namespace torvik
