#pragma once
// Registers every fight task under the name the tree files use.
namespace eng {
class TaskRegistry;
}

namespace torvik {

void RegisterFightTasks(eng::TaskRegistry& registry);

}  // namespace torvik
