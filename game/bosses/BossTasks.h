#pragma once
// Registers the big bosses' behaviour-tree tasks under the names their trees use.
namespace eng {
class TaskRegistry;
}

namespace torvik {

void RegisterBossTasks(eng::TaskRegistry& registry);

}  // namespace torvik
