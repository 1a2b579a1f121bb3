/*
 * Moves past successful children within one tick; any other answer returns at once.
 */
#include "engine/bt/Sequence.h"

namespace eng {

TaskStatus Sequence::OnUpdate() {
  while (_current < ChildCount()) {
    TaskStatus status = Child(_current).Tick();
    if (status != TaskStatus::Success) return status;
    ++_current;
  }
  return TaskStatus::Success;
}

}  // namespace eng
