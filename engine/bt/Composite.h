#pragma once
// Base of the nodes that run other nodes (sequence, selector, parallel and the one-child
// decorators); the tree fills in the children when it is built.
#include <cstddef>
#include <span>
#include <vector>

#include "engine/bt/Node.h"

namespace eng {

class Composite : public Node {
 protected:
  std::span<Node* const> Children() const { return _children; }
  std::size_t ChildCount() const { return _children.size(); }
  Node& Child(std::size_t index = 0) const { return *_children[index]; }

  void AbortChildren() override;
  // Called once the children are in place, so a kind can size its per-child state before the
  // first tick instead of during it.
  virtual void OnChildrenSet() {}

 private:
  friend class BehaviorTree;
  std::vector<Node*> _children;
};

}  // namespace eng
