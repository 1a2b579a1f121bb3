/*
 * Advances the frame count and both running times; a negative delta counts as zero.
 */
#include "engine/time/Clock.h"

namespace eng {

void Clock::BeginFrame(float unscaledDelta) {
  if (unscaledDelta < 0) unscaledDelta = 0;
  _unscaledDelta = unscaledDelta;
  _delta = unscaledDelta * _timeScale;
  _unscaledTime += unscaledDelta;
  _time += _delta;
  ++_frame;
}

void Clock::Reset() { *this = Clock{}; }

}  // namespace eng
