#include "game/controls/KeyRemap.h"

#include <SDL.h>

#include <optional>

#include "engine/input/InputControls.h"
#include "engine/input/KeyboardSource.h"
#include "game/controls/FightControls.h"

namespace torvik {

const std::vector<std::string>& KeyRemap::ButtonNames() {
  static const std::vector<std::string> names = {"Attack", "Dash",     "Guard",
                                                 "Gong",   "Ultimate", "NormalSkill"};
  return names;
}

namespace {

std::optional<eng::ButtonId> IdOf(const std::string& name) {
  static const std::pair<const char*, eng::ButtonId> ids[] = {
      {"Attack", FightControls::Attack},     {"Dash", FightControls::Dash},
      {"Guard", FightControls::Guard},       {"Gong", FightControls::Gong},
      {"Ultimate", FightControls::Ultimate}, {"NormalSkill", FightControls::NormalSkill}};
  for (const auto& [n, id] : ids)
    if (name == n) return id;
  return std::nullopt;
}

std::string DefaultOwner(SDL_Scancode key) {
  for (const eng::KeyBinding& b : FightControls::Keys())
    if (b.Key == key && b.Button.IsValid())
      for (const std::string& name : KeyRemap::ButtonNames())
        if (IdOf(name) == b.Button) return name;
  return {};
}

}  // namespace

std::vector<std::string> KeyRemap::KeysOf(const std::string& button, const Remap& remap) {
  for (const auto& [name, key] : remap)
    if (name == button) return {key};
  std::vector<std::string> keys;
  const auto id = IdOf(button);
  for (const eng::KeyBinding& b : FightControls::Keys()) {
    if (!id || b.Button != *id) continue;
    const std::string keyName = SDL_GetScancodeName(b.Key);
    bool isTaken = false;
    for (const auto& [name, key] : remap) isTaken |= SDL_GetScancodeFromName(key.c_str()) == b.Key;
    if (!isTaken) keys.push_back(keyName);
  }
  return keys;
}

std::string KeyRemap::Assign(Remap& remap, const std::string& button, const std::string& key) {
  const SDL_Scancode code = SDL_GetScancodeFromName(key.c_str());
  std::string owner;
  for (const auto& [name, k] : remap)
    if (name != button && SDL_GetScancodeFromName(k.c_str()) == code) owner = name;
  std::erase_if(remap, [&](const auto& e) { return e.first == button || e.first == owner; });
  if (owner.empty()) {
    owner = DefaultOwner(code);
    if (owner == button) owner.clear();
  }
  remap.emplace_back(button, key);
  return owner;
}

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
