#pragma once
// Haptic pulses through the rumble of the connected gamepads; silent when none is plugged in.
#include "engine/input/GamepadSource.h"
#include "engine/platform/Haptics.h"

namespace eng {

class GamepadHaptics : public Haptics {
 public:
  explicit GamepadHaptics(GamepadSource& pads) : _pads(pads) {}
  void LightImpact() override { _pads.LightImpact(); }
  void MediumImpact() override { _pads.MediumImpact(); }

 private:
  GamepadSource& _pads;
};

}  // namespace eng
