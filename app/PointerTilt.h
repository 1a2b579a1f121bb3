#pragma once
// The desktop's tilt for the home page: a gamepad's right stick while it is pushed, else the
// mouse's place in the window (its centre is upright).
#include "game/ui/TiltSource.h"

namespace app {

class PointerTilt : public torvik::TiltSource {
 public:
  eng::Vec2 ReadTilt() override;
};

}  // namespace app
