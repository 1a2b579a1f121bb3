#pragma once
// What a widget learns about a pointer (mouse or finger): positions in reference pixels.
#include <cstdint>

#include "engine/math/Vec.h"

namespace eng {

struct PointerEvent {
  std::int64_t Pointer = 0;
  Vec2 Position;             // now
  Vec2 PressPosition;        // where it went down
  Vec2 Delta;                // moved since the last event of this pointer
  bool IsInside = false;     // over the widget that took the press (nothing in front of it)
  bool IsCancelled = false;  // up without a click: a drag took over or the canvas let go
};

}  // namespace eng
