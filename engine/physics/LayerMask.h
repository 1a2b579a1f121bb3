#pragma once
// A set of collision layers as a bit set (bit n = layer n), used to choose what a query sees.
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "engine/physics/Layers.h"

namespace eng {

struct LayerMask {
  std::uint32_t Bits = 0;

  static constexpr LayerMask Everything() { return {0xFFFFu}; }
  static constexpr LayerMask Nothing() { return {0}; }
  static constexpr LayerMask Of(std::initializer_list<int> layers) {
    LayerMask m;
    for (int l : layers)
      if (l >= 0 && l < Layers::kCount) m.Bits |= 1u << l;
    return m;
  }
  // The mask of the named layers; unknown names add nothing.
  static LayerMask GetMask(std::initializer_list<std::string_view> names) {
    LayerMask m;
    for (std::string_view n : names) {
      int l = Layers::NameToLayer(n);
      if (l >= 0) m.Bits |= 1u << l;
    }
    return m;
  }

  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < Layers::kCount && (Bits >> layer) & 1u;
  }
  constexpr LayerMask With(int layer) const {
    return layer >= 0 && layer < Layers::kCount ? LayerMask{Bits | (1u << layer)} : *this;
  }
  constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace eng
