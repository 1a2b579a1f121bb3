#include "engine/input/DeviceInUse.h"

#include <cstdlib>
#include <optional>

namespace eng {

bool DeviceInUse::NoteInput(const SDL_Event& event) {
  std::optional<InputDevice> device;
  switch (event.type) {
    case SDL_KEYDOWN:
      device = InputDevice::Keyboard;
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      device = InputDevice::Gamepad;
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (std::abs(event.caxis.value) > 16000) device = InputDevice::Gamepad;
      break;
    case SDL_FINGERDOWN:
      device = InputDevice::Touch;
      break;
    case SDL_MOUSEBUTTONDOWN:
      // SDL also reports a finger as a mouse press; that one is already the touch screen.
      if (event.button.button == SDL_BUTTON_LEFT) device = InputDevice::Touch;
      break;
    default:
      break;
  }
  if (!device || *device == _device) return false;
  _device = *device;
  return true;
}

}  // namespace eng
