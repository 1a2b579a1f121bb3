/*
 * Translates a single SDL event into a phase, a pointer id and a pixel position, keeping no state
 * between calls. Events that are not a pointer's come back as the default value, whose None phase
 * makes Send return false.
 */
#include "engine/input/PointerInput.h"

namespace eng {

PointerInput PointerInput::Read(const SDL_Event& event, int viewWidth, int viewHeight) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
        return {};
      return {event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
              kMousePointer,
              {float(event.button.x), float(event.button.y)}};
    case SDL_MOUSEMOTION:
      // Motion is reported whether or not a button is down, so the receiver has to tell a drag
      // from hovering by the ids it saw pressed.
      if (event.motion.which == SDL_TOUCH_MOUSEID) return {};
      return {PointerPhase::Move, kMousePointer, {float(event.motion.x), float(event.motion.y)}};
    // With a viewWidth of 1280, a finger at x 0.25 lands on pixel 320.
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return {};
      PointerPhase phase = event.type == SDL_FINGERDOWN     ? PointerPhase::Down
                           : event.type == SDL_FINGERMOTION ? PointerPhase::Move
                                                            : PointerPhase::Up;
      // Finger positions are fractions of the window.
      return {phase,
              std::int64_t(event.tfinger.fingerId),
              {event.tfinger.x * float(viewWidth), event.tfinger.y * float(viewHeight)}};
    }
    default:
      return {};
  }
}

}  // namespace eng
