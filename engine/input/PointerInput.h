#pragma once
// Mouse and finger events read as one pointer's press, move or release in window pixels, for
// everything that is pressed, dragged and let go by either.
#include <SDL.h>

#include <cstdint>

#include "engine/math/Vec.h"

namespace eng {

enum class PointerPhase : std::int32_t { None = 0, Down = 1, Move = 2, Up = 3 };

struct PointerInput {
  // The mouse's pointer id; a finger's is SDL's finger id.
  static constexpr std::int64_t kMousePointer = INT64_MIN;

  PointerPhase Phase = PointerPhase::None;
  std::int64_t Id = 0;
  Vec2 At;  // window pixels; unset on Up

  // SDL can mirror touches as mouse events and the mouse as touches; a mirror reads as None, so
  // each is taken once. Only the left mouse button presses.
  static PointerInput Read(const SDL_Event& event, int viewWidth, int viewHeight);

  // Hands a pointer event to `target`'s PointerDown, PointerMove or PointerUp and returns what
  // that returned: whether the target took it. Anything else is not taken.
  template <typename Target>
  static bool Send(const SDL_Event& event, int viewWidth, int viewHeight, Target& target) {
    PointerInput in = Read(event, viewWidth, viewHeight);
    switch (in.Phase) {
      case PointerPhase::Down:
        return target.PointerDown(in.Id, in.At);
      case PointerPhase::Move:
        return target.PointerMove(in.Id, in.At);
      case PointerPhase::Up:
        return target.PointerUp(in.Id);
      default:
        return false;
    }
  }
};

}  // namespace eng
