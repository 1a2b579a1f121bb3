#pragma once
// Which of the player's devices is in use: the last one that did something on purpose. A key or
// a pad button makes it the keyboard or the gamepad, a real push of a stick the gamepad (a resting
// stick drifts a little), a finger or a left click the touch screen (the mouse works the
// on-screen buttons). The on-screen buttons, the fight's legend and the how-to card follow it.
#include <SDL.h>

#include <cstdint>

namespace eng {

enum class InputDevice : std::int32_t { Keyboard = 0, Gamepad = 1, Touch = 2 };

class DeviceInUse {
 public:
  explicit DeviceInUse(InputDevice start = InputDevice::Touch) : _device(start) {}

  InputDevice Current() const { return _device; }
  void Set(InputDevice device) { _device = device; }
  // True when the event changed the device in use.
  bool NoteInput(const SDL_Event& event);

 private:
  InputDevice _device;
};

}  // namespace eng
