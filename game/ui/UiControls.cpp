/*
 * Adds the menus' named buttons and ties keys and gamepad buttons to them. Register has to come
 * before the two bind methods, which look the ids up by name.
 */
#include "game/ui/UiControls.h"

#include "engine/input/GamepadSource.h"
#include "engine/input/InputControls.h"
#include "engine/input/KeyboardSource.h"

namespace torvik {

void UiControls::Register(eng::InputControls& controls) {
  controls.AddButton(Back);
  controls.AddButton(Pause);
  controls.AddButton(Submit);
}

void UiControls::BindKeys(eng::KeyboardSource& keys, const eng::InputControls& controls) {
  auto bind = [&](SDL_Scancode key, std::string_view name) {
    // A name that was not registered is skipped, so its key stays without a menu meaning.
    if (auto id = controls.FindButton(name)) keys.Bind(key, *id);
  };
  bind(SDL_SCANCODE_ESCAPE, Back);
  bind(SDL_SCANCODE_AC_BACK, Back);
  bind(SDL_SCANCODE_P, Pause);
  bind(SDL_SCANCODE_RETURN, Submit);
  bind(SDL_SCANCODE_KP_ENTER, Submit);
}

// Submit gets no binding here; UiManager also accepts the fight's Attack as confirm.
void UiControls::BindPad(eng::GamepadSource& pads, const eng::InputControls& controls) {
  if (auto id = controls.FindButton(Pause)) pads.Bind(SDL_CONTROLLER_BUTTON_START, *id);
  if (auto id = controls.FindButton(Back)) pads.Bind(SDL_CONTROLLER_BUTTON_BACK, *id);
}

}  // namespace torvik
