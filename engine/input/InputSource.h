#pragma once
// One feeder of the named controls: keyboard, gamepad, on-screen touch controls or a script.
// The game never knows which source moved a control.
#include <SDL.h>

#include "engine/input/InputFrame.h"

namespace eng {

class InputSource {
 public:
  virtual ~InputSource() = default;

  // Takes one platform event; answers true when the event was meant for this source. Events come
  // between ticks, so a source must remember a press that was released before the next tick.
  virtual bool HandleEvent(const SDL_Event& event) {
    (void)event;
    return false;
  }
  // Adds what this source holds now to `frame`, once per tick in the input phase. A press that
  // came and went since the last call must still read as down for this one tick.
  virtual void Contribute(InputFrame& frame) = 0;
  // Lets go of everything (focus lost, scene restart).
  virtual void ReleaseAll() {}
};

}  // namespace eng
