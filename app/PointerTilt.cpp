/*
 * Gives a tilt from -1 to 1 on each axis, taken from the first open gamepad whose right stick is
 * pushed, else from the mouse.
 */
#include "app/PointerTilt.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace app {

namespace {
constexpr float kStickDeadZone = 0.2f;
}  // namespace

eng::Vec2 PointerTilt::ReadTilt() {
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    // SDL returns null for a pad nobody has opened, so such pads are skipped.
    SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
    if (!pad) continue;
    const float x = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX) / 32767.f;
    const float y = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_RIGHTY) / 32767.f;
    if (std::fabs(x) > kStickDeadZone || std::fabs(y) > kStickDeadZone)
      return {std::clamp(x, -1.f, 1.f), std::clamp(y, -1.f, 1.f)};
  }
  SDL_Window* window = SDL_GetMouseFocus();
  if (!window) return {};
  int w = 0, h = 0, mx = 0, my = 0;
  SDL_GetWindowSize(window, &w, &h);
  SDL_GetMouseState(&mx, &my);
  if (w <= 0 || h <= 0) return {};
  // In a window 800 wide, x = 600 gives 2 * 600 / 800 - 1 = 0.5.
  return {std::clamp(2.f * static_cast<float>(mx) / static_cast<float>(w) - 1.f, -1.f, 1.f),
          std::clamp(2.f * static_cast<float>(my) / static_cast<float>(h) - 1.f, -1.f, 1.f)};
}

}  // namespace app
