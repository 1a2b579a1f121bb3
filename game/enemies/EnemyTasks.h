#pragma once
// Registers the enemies' decision and action tasks under the names their tree files use.
namespace eng {
class TaskRegistry;
}

namespace torvik {

void RegisterEnemyTasks(eng::TaskRegistry& registry);

}  // namespace torvik
