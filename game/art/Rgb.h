#pragma once
// A colour of the procedural art, channels 0..1, with the small helpers the painters share.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

namespace torvik {

struct Rgb {
  double R = 0.0;
  double G = 0.0;
  double B = 0.0;

  // Mixes towards white (amount > 0) or black (amount < 0); amount in -1..1.
  Rgb Shade(double amount) const {
    const double target = amount > 0 ? 1.0 : 0.0;
    const double t = std::clamp(amount < 0 ? -amount : amount, 0.0, 1.0);
    return {R + (target - R) * t, G + (target - G) * t, B + (target - B) * t};
  }

  Rgb Mix(const Rgb& other, double t) const {
    return {R + (other.R - R) * t, G + (other.G - G) * t, B + (other.B - B) * t};
  }

  // "RRGGBB" (an optional leading '#' is accepted); nothing for anything else.
  static std::optional<Rgb> Parse(std::string_view text) {
    if (!text.empty() && text.front() == '#') {
      text.remove_prefix(1);
    }
    if (text.size() != 6) {
      return std::nullopt;
    }
    uint32_t value = 0;
    for (char c : text) {
      int digit = -1;
      if (c >= '0' && c <= '9')
        digit = c - '0';
      else if (c >= 'a' && c <= 'f')
        digit = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F')
        digit = c - 'A' + 10;
      if (digit < 0) {
        return std::nullopt;
      }
      value = value * 16 + static_cast<uint32_t>(digit);
    }
    return Rgb{((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0,
               (value & 0xFF) / 255.0};
  }
};

}  // namespace torvik
