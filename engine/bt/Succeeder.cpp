/*
 * Turns every child answer except Running into Success, Failure included.
 */
#include "engine/bt/Succeeder.h"

namespace eng {

TaskStatus Succeeder::OnUpdate() {
  return Child().Tick() == TaskStatus::Running ? TaskStatus::Running : TaskStatus::Success;
}

}  // namespace eng
