#pragma once
// Small ids of the named controls. Names are resolved to ids once (InputControls::FindButton /
// FindAxis); per-frame code reads controls by id so that no string is compared in a hot path.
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

// The controls every InputControls starts with, in registration order, so their ids are fixed
// and usable as constants. Axes: +x is right, +y is up (towards the top of the screen).
namespace DefaultControls {
inline constexpr ButtonId Attack{0};
inline constexpr ButtonId Dash{1};
inline constexpr ButtonId Guard{2};
inline constexpr ButtonId Gong{3};
inline constexpr ButtonId Ultimate{4};
inline constexpr ButtonId NormalSkill{5};
inline constexpr AxisId MoveX{0};
inline constexpr AxisId MoveY{1};

inline constexpr const char* ButtonNames[] = {"Attack", "Dash",     "Guard",
                                              "Gong",   "Ultimate", "NormalSkill"};
inline constexpr const char* AxisNames[] = {"MoveX", "MoveY"};
}  // namespace DefaultControls

}  // namespace eng
