/*
 * Counts finished child runs in _runs, which OnStart clears.
 */
#include "engine/bt/Repeater.h"

namespace eng {

TaskStatus Repeater::OnUpdate() {
  TaskStatus status = Child().Tick();
  if (status == TaskStatus::Running) return TaskStatus::Running;
  ++_runs;
  if (RepeatUntilFail && status == TaskStatus::Failure) return TaskStatus::Success;
  // With Count 3, the third finished run answers Success.
  if (Count > 0 && _runs >= Count) return TaskStatus::Success;
  return TaskStatus::Running;
}

}  // namespace eng
