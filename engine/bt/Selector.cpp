/*
 * Moves past failed children within one tick; any other answer returns at once.
 */
#include "engine/bt/Selector.h"

namespace eng {

TaskStatus Selector::OnUpdate() {
  while (_current < ChildCount()) {
    TaskStatus status = Child(_current).Tick();
    if (status != TaskStatus::Failure) return status;
    ++_current;
  }
  return TaskStatus::Failure;
}

}  // namespace eng
