#pragma once
// A behaviour tree as loaded from its data file: checked once, then shared read-only by every
// BehaviorTree built from it (each owner gets its own node objects, the asset stays as it is).
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/bt/FieldInfo.h"
#include "engine/bt/NodeKind.h"

namespace eng {

class TreeAsset {
 public:
  struct FieldAssignment {
    std::uint32_t FieldIndex = 0;  // into Kind->Fields
    FieldValue Value;
  };

  // One node, in depth-first order with the root at index 0.
  struct NodeDesc {
    std::shared_ptr<const NodeKind> Kind;
    std::vector<FieldAssignment> Fields;
    std::vector<std::uint32_t> Children;  // indexes into Nodes()
    std::string Path;                     // where the node sits in the file, as a JSON pointer
  };

  // The file (or the name given to the loaded text) the tree came from.
  const std::string& SourceName() const { return _sourceName; }
  std::span<const NodeDesc> Nodes() const { return _nodes; }
  // When true (the default), the tree starts a new pass from the root on the tick after the root
  // finished; when false, it stops with the root's answer until it is restarted.
  bool IsLooping() const { return _isLooping; }

 private:
  friend class TreeLoader;

  std::string _sourceName;
  std::vector<NodeDesc> _nodes;
  bool _isLooping = true;
};

}  // namespace eng
