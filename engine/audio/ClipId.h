#pragma once
// A clip's small integer id: names are resolved once when the game starts, so playing a sound
// never looks up a string.
#include <cstdint>

namespace eng {

struct ClipId {
  static constexpr std::uint32_t kInvalid = 0xFFFFFFFFu;
  std::uint32_t Value = kInvalid;

  constexpr bool IsValid() const { return Value != kInvalid; }
  constexpr bool operator==(const ClipId&) const = default;
};

}  // namespace eng
