#include "game/ui/UiControls.h"

#include "engine/input/GamepadSource.h"
#include "engine/input/InputControls.h"
#include "engine/input/KeyboardSource.h"

namespace torvik {

const std::array<std::string_view, 12>& UiControls::DebugKeys() {
  static constexpr std::array<std::string_view, 12> kKeys = {
      "Debug0", "Debug1", "Debug2", "Debug3", "Debug4", "Debug5",
      "Debug6", "Debug7", "Debug8", "Debug9", "DebugR", "DebugH"};
  return kKeys;
}

void UiControls::Register(eng::InputControls& controls) {
  controls.AddButton(Back);
  controls.AddButton(Pause);
  controls.AddButton(Submit);
  for (std::string_view name : DebugKeys()) controls.AddButton(name);
}

void UiControls::BindKeys(eng::KeyboardSource& keys, const eng::InputControls& controls) {
  auto bind = [&](SDL_Scancode key, std::string_view name) {
    if (auto id = controls.FindButton(name)) keys.Bind(key, *id);
  };
  bind(SDL_SCANCODE_ESCAPE, Back);
  bind(SDL_SCANCODE_AC_BACK, Back);
  bind(SDL_SCANCODE_P, Pause);
  bind(SDL_SCANCODE_RETURN, Submit);
  bind(SDL_SCANCODE_KP_ENTER, Submit);
  // SDL numbers the digit keys 1..9 then 0.
  static constexpr SDL_Scancode kDigits[] = {
      SDL_SCANCODE_0, SDL_SCANCODE_1, SDL_SCANCODE_2, SDL_SCANCODE_3, SDL_SCANCODE_4,
      SDL_SCANCODE_5, SDL_SCANCODE_6, SDL_SCANCODE_7, SDL_SCANCODE_8, SDL_SCANCODE_9};
  for (std::size_t i = 0; i < 10; ++i) bind(kDigits[i], DebugKeys()[i]);
  bind(SDL_SCANCODE_R, DebugKeys()[10]);
  bind(SDL_SCANCODE_H, DebugKeys()[11]);
}

void UiControls::BindPad(eng::GamepadSource& pads, const eng::InputControls& controls) {
  if (auto id = controls.FindButton(Pause)) pads.Bind(SDL_CONTROLLER_BUTTON_START, *id);
  if (auto id = controls.FindButton(Back)) pads.Bind(SDL_CONTROLLER_BUTTON_BACK, *id);
}

}  // namespace torvik
