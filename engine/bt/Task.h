#pragma once
// Base of the leaf tasks that game code writes (a fighter's input, move or attack): override
// the hooks of Node (OnAwake, OnStart, OnUpdate, OnEnd) and reach the tree's owner from them.
// A task type declares the fields a tree asset may set with a static DeclareFields(FieldSet<T>&).
#include "engine/bt/BehaviorTree.h"
#include "engine/bt/Node.h"

namespace eng {

class Task : public Node {
 public:
  // The tree's owner as a T, or nullptr when the tree has no owner or it was set as another type.
  // Read it in OnAwake or later: the owner is set before the tree first ticks.
  template <class T>
  T* Owner() const {
    return Tree() ? Tree()->Owner<T>() : nullptr;
  }
};

}  // namespace eng
