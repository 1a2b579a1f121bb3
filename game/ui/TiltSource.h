#pragma once
// Where the home page's layers lean, each axis in [-1, 1]: a phone reads its accelerometer, a
// desktop the mouse's place in the window or a gamepad's right stick.
#include "engine/math/Vec.h"

namespace torvik {

class TiltSource {
 public:
  virtual ~TiltSource() = default;
  virtual eng::Vec2 ReadTilt() = 0;
};

}  // namespace torvik
