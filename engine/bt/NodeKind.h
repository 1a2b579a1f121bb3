#pragma once
// Everything the loader and the tree need to know about one kind of node: its name, whether it
// is a leaf task, a many-children composite or a one-child decorator, how to build one, and its
// settable fields.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bt/FieldInfo.h"
#include "engine/bt/FieldSet.h"
#include "engine/bt/Node.h"

namespace eng {

enum class NodeCategory : std::int32_t {
  Task = 0,       // a leaf; the asset names it with "name"
  Composite = 1,  // one or more "children"
  Decorator = 2,  // exactly one "child"
};

struct NodeKind {
  std::string Name;
  NodeCategory Category = NodeCategory::Task;
  std::function<std::unique_ptr<Node>()> Create;
  std::vector<FieldInfo> Fields;

  const FieldInfo* FindField(std::string_view name) const {
    for (const FieldInfo& field : Fields) {
      if (field.Name == name) return &field;
    }
    return nullptr;
  }
};

// Describes T; T's fields come from its static DeclareFields(FieldSet<T>&) when it has one.
template <class T>
std::shared_ptr<const NodeKind> MakeNodeKind(std::string name, NodeCategory category) {
  auto kind = std::make_shared<NodeKind>();
  kind->Name = std::move(name);
  kind->Category = category;
  kind->Create = [] { return std::unique_ptr<Node>(new T()); };
  if constexpr (requires(FieldSet<T> & fields) { T::DeclareFields(fields); }) {
    T prototype;
    FieldSet<T> fields(kind->Fields, prototype);
    T::DeclareFields(fields);
  }
  return kind;
}

}  // namespace eng
