#pragma once
// Short vibration pulses for hits and menu snaps. The game calls this interface only; a backend
// (gamepad rumble, a phone's motor) or NullHaptics stands behind it.

namespace eng {

class Haptics {
 public:
  virtual ~Haptics() = default;
  virtual void LightImpact() = 0;
  virtual void MediumImpact() = 0;
};

}  // namespace eng
