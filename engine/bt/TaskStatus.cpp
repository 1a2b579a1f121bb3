/*
 * Turns a status into fixed text; a number outside the four named values gives "?".
 */
#include "engine/bt/TaskStatus.h"

namespace eng {

const char* TaskStatusName(TaskStatus status) {
  switch (status) {
    case TaskStatus::Inactive:
      return "Inactive";
    case TaskStatus::Failure:
      return "Failure";
    case TaskStatus::Success:
      return "Success";
    case TaskStatus::Running:
      return "Running";
  }
  return "?";
}

}  // namespace eng
