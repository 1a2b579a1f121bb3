#pragma once
// The leaf tasks a tree asset may name, each under the name the asset uses:
//   registry.Register<PlayerInput>("PlayerInput");
// The game fills one registry at start-up and loads every tree against it.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/bt/NodeKind.h"
#include "engine/bt/Task.h"

namespace eng {

class TaskRegistry {
 public:
  // T must be a default-constructible Task. A name registered twice is a programming fault and
  // throws std::logic_error, as does a field declared twice.
  template <class T>
  void Register(std::string name) {
    static_assert(std::is_base_of_v<Task, T>, "a registered task derives from eng::Task");
    Add(MakeNodeKind<T>(std::move(name), NodeCategory::Task));
  }

  // nullptr when no task has that name.
  std::shared_ptr<const NodeKind> Find(std::string_view name) const;
  bool Has(std::string_view name) const { return Find(name) != nullptr; }
  // In name order.
  std::vector<std::string_view> Names() const;

 private:
  void Add(std::shared_ptr<const NodeKind> kind);

  std::map<std::string, std::shared_ptr<const NodeKind>, std::less<>> _kinds;
};

}  // namespace eng
