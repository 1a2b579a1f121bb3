/*
 * Ticks unfinished children each pass, using _isDone to remember successes between ticks.
 */
#include "engine/bt/Parallel.h"

#include <algorithm>

namespace eng {

void Parallel::OnStart() { std::fill(_isDone.begin(), _isDone.end(), 0); }

TaskStatus Parallel::OnUpdate() {
  bool isAllDone = true;
  for (std::size_t i = 0; i < ChildCount(); ++i) {
    if (_isDone[i]) continue;
    TaskStatus status = Child(i).Tick();
    if (status == TaskStatus::Failure) {
      // The failed child is no longer running, so this ends only its running siblings.
      AbortChildren();
      return TaskStatus::Failure;
    }
    if (status == TaskStatus::Success) {
      _isDone[i] = 1;
    } else {
      isAllDone = false;
    }
  }
  return isAllDone ? TaskStatus::Success : TaskStatus::Running;
}

}  // namespace eng
