/*
 * Swaps the child's Success and Failure; any other answer is passed on as Running.
 */
#include "engine/bt/Inverter.h"

namespace eng {

TaskStatus Inverter::OnUpdate() {
  switch (Child().Tick()) {
    case TaskStatus::Success:
      return TaskStatus::Failure;
    case TaskStatus::Failure:
      return TaskStatus::Success;
    default:
      return TaskStatus::Running;
  }
}

}  // namespace eng
