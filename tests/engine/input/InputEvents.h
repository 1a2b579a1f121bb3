/*
 * Fills in SDL events by hand, so tests can pass input to the sources without a window or a
 * device. Each builder starts from a zeroed event and sets the type and the fields of the matching
 * union member.
 */
#pragma once
// Builders of the SDL events the app passes to the input sources.
#include <SDL.h>

#include <cstdint>

namespace eng::test {

inline SDL_Event KeyEvent(SDL_Scancode key, bool down, bool repeat = false) {
  SDL_Event e{};
  // Type and state both tell down from up, so they are set together.
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.scancode = key;
  return e;
}

// `which` is the mouse's id; SDL uses SDL_TOUCH_MOUSEID there for mouse events it makes from
// touches.
inline SDL_Event MouseButton(bool down, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.which = which;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  return e;
}

inline SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// Position as fractions of the window, as SDL reports fingers.
inline SDL_Event Finger(Uint32 type, std::int64_t finger, float x, float y, SDL_TouchID touch = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// For size events SDL puts the width in data1 and the height in data2.
inline SDL_Event WindowEvent(Uint8 kind, int data1 = 0, int data2 = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = kind;
  e.window.data1 = data1;
  e.window.data2 = data2;
  return e;
}

}  // namespace eng::test
