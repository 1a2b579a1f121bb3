#pragma once
// The answer every behaviour-tree node gives when it is ticked. The numbers are fixed: tree
// assets, logs and game code compare them as plain integers.
#include <cstdint>

namespace eng {

enum class TaskStatus : std::int32_t {
  Inactive = 0,  // not run yet in this pass, or aborted
  Failure = 1,
  Success = 2,
  Running = 3,  // call again next tick; the node resumes where it left off
};

const char* TaskStatusName(TaskStatus status);

}  // namespace eng
