#pragma once
// Haptics for devices without a motor and for headless runs: every pulse is dropped.
#include "engine/platform/Haptics.h"

namespace eng {

class NullHaptics final : public Haptics {
 public:
  void LightImpact() override;
  void MediumImpact() override;
};

}  // namespace eng
