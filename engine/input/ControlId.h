#pragma once
// Small ids of the named controls. The game registers its controls' names (InputControls::AddButton
// / AddAxis) and resolves names to ids once; per-frame code reads controls by id so that no string
// is compared in a hot path. An id is the control's place in registration order.
#include <cstdint>

namespace eng {

struct ButtonId {
  std::int32_t Index = -1;
  constexpr bool IsValid() const { return Index >= 0; }
  constexpr bool operator==(const ButtonId&) const = default;
};

struct AxisId {
  std::int32_t Index = -1;
  constexpr bool IsValid() const { return Index >= 0; }
  constexpr bool operator==(const AxisId&) const = default;
};

}  // namespace eng
