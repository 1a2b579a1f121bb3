#pragma once
// What all input sources together say about the controls in one tick: a button is down if any
// source holds it, an axis keeps the value of largest magnitude. Fixed size, so filling it each
// tick allocates nothing.
#include <array>
#include <cmath>

#include "engine/input/ControlId.h"

namespace eng {

struct InputFrame {
  static constexpr int kMaxButtons = 32;  // the fight's, the menus' and the developer keys
  static constexpr int kMaxAxes = 8;

  double Time = 0;  // the scene's unscaled seconds since start, at this tick
  float Delta = 0;  // unscaled seconds of this tick
  std::array<bool, kMaxButtons> Down{};
  std::array<float, kMaxAxes> Axes{};

  void Clear() {
    Down.fill(false);
    Axes.fill(0.f);
  }
  void HoldButton(ButtonId id) {
    if (id.Index >= 0 && id.Index < kMaxButtons) Down[id.Index] = true;
  }
  // Clamped to [-1, 1]; a value replaces the current one only when its magnitude is larger, so the
  // first source wins a tie.
  void OfferAxis(AxisId id, float value) {
    if (id.Index < 0 || id.Index >= kMaxAxes || !std::isfinite(value)) return;
    value = value < -1.f ? -1.f : (value > 1.f ? 1.f : value);
    if (std::fabs(value) > std::fabs(Axes[id.Index])) Axes[id.Index] = value;
  }
};

}  // namespace eng
