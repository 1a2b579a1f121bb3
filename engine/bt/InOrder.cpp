/*
 * Resumes at _current, which outlasts Running ticks until OnStart resets it.
 */
#include "engine/bt/InOrder.h"

namespace eng {

TaskStatus InOrder::OnUpdate() {
  while (_current < ChildCount()) {
    TaskStatus status = Child(_current).Tick();
    if (status != _goOn) return status;
    ++_current;
  }
  return _goOn;
}

}  // namespace eng
