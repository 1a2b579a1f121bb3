/*
 * Keeps the registered task kinds in a map sorted by name, so Find needs no temporary string and
 * Names() comes out in order as views into the map's own keys.
 */
#include "engine/bt/TaskRegistry.h"

#include <stdexcept>

namespace eng {

std::shared_ptr<const NodeKind> TaskRegistry::Find(std::string_view name) const {
  auto it = _kinds.find(name);
  return it == _kinds.end() ? nullptr : it->second;
}

std::vector<std::string_view> TaskRegistry::Names() const {
  std::vector<std::string_view> names;
  names.reserve(_kinds.size());
  for (const auto& [name, kind] : _kinds) names.push_back(name);
  return names;
}

void TaskRegistry::Add(std::shared_ptr<const NodeKind> kind) {
  if (kind->Name.empty()) throw std::logic_error("a task needs a name");
  // Copied, as the kind is moved away next.
  std::string name = kind->Name;
  auto [it, isNew] = _kinds.emplace(std::move(name), std::move(kind));
  if (!isNew) throw std::logic_error("task \"" + it->first + "\" registered twice");
}

}  // namespace eng
