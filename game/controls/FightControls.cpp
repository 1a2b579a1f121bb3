/*
 * Holds the fight's starting controls as fixed tables and hands them out: names to register, key
 * bindings, a gamepad map and the path of the touch layout. The key and pad maps point to controls
 * by the header's fixed ids, so Register must have put the names at those ids before a map is of
 * use.
 */
#include "game/controls/FightControls.h"

#include <iterator>

#include "engine/platform/AppPaths.h"
#include "game/core/GameConfig.h"

namespace torvik {

namespace {

// In id order.
constexpr const char* kButtons[] = {GameConfig::ControlAttack,   GameConfig::ControlDash,
                                    GameConfig::ControlGuard,    GameConfig::ControlGong,
                                    GameConfig::ControlUltimate, GameConfig::ControlNormalSkill};
// As with the buttons, a name's position is its id: MoveX is 0, MoveY is 1.
constexpr const char* kAxes[] = {GameConfig::ControlMoveX, GameConfig::ControlMoveY};

using eng::KeyBinding;
// KeyRemap finds a movement's default keys by comparing id and value together, so the pushes must
// stay exactly 1 or -1.
constexpr KeyBinding kKeys[] = {
    KeyBinding::ForAxis(SDL_SCANCODE_LEFT, FightControls::MoveX, -1),
    KeyBinding::ForAxis(SDL_SCANCODE_A, FightControls::MoveX, -1),
    KeyBinding::ForAxis(SDL_SCANCODE_RIGHT, FightControls::MoveX, 1),
    KeyBinding::ForAxis(SDL_SCANCODE_D, FightControls::MoveX, 1),
    KeyBinding::ForAxis(SDL_SCANCODE_UP, FightControls::MoveY, 1),
    KeyBinding::ForAxis(SDL_SCANCODE_W, FightControls::MoveY, 1),
    KeyBinding::ForAxis(SDL_SCANCODE_DOWN, FightControls::MoveY, -1),
    KeyBinding::ForAxis(SDL_SCANCODE_S, FightControls::MoveY, -1),
    KeyBinding::ForButton(SDL_SCANCODE_J, FightControls::Attack),
    KeyBinding::ForButton(SDL_SCANCODE_SPACE, FightControls::Attack),
    KeyBinding::ForButton(SDL_SCANCODE_K, FightControls::Dash),
    KeyBinding::ForButton(SDL_SCANCODE_LSHIFT, FightControls::Dash),
    KeyBinding::ForButton(SDL_SCANCODE_RSHIFT, FightControls::Dash),
    KeyBinding::ForButton(SDL_SCANCODE_L, FightControls::Guard),
    KeyBinding::ForButton(SDL_SCANCODE_I, FightControls::Gong),
    KeyBinding::ForButton(SDL_SCANCODE_U, FightControls::Ultimate),
    KeyBinding::ForButton(SDL_SCANCODE_O, FightControls::NormalSkill),
};

}  // namespace

bool FightControls::Register(eng::InputControls& controls) {
  bool isInPlace = true;
  // The add call stands before `&& isInPlace` so that it still runs after a mismatch; the other
  // way round, one wrong id would leave the remaining controls unregistered.
  for (int i = 0; i < static_cast<int>(std::size(kButtons)); ++i)
    isInPlace = controls.AddButton(kButtons[i]) == eng::ButtonId{i} && isInPlace;
  for (int i = 0; i < static_cast<int>(std::size(kAxes)); ++i)
    isInPlace = controls.AddAxis(kAxes[i]) == eng::AxisId{i} && isInPlace;
  return isInPlace;
}

// The span views a static table, so it stays valid for the whole run.
std::span<const eng::KeyBinding> FightControls::Keys() { return kKeys; }

eng::GamepadMap FightControls::Pad() {
  eng::GamepadMap map;
  map.Buttons = {
      {SDL_CONTROLLER_BUTTON_A, Attack},           {SDL_CONTROLLER_BUTTON_B, Dash},
      {SDL_CONTROLLER_BUTTON_X, NormalSkill},      {SDL_CONTROLLER_BUTTON_Y, Gong},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Guard}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Ultimate},
  };
  map.StickX = MoveX;
  map.StickY = MoveY;
  return map;
}

std::string FightControls::TouchLayoutPath() {
  return (eng::AppPaths::GameDataDir() / "controls" / "touch.json").string();
}

}  // namespace torvik
