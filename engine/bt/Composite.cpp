/*
 * Passes an abort to each child; Node::Abort ignores those not running.
 */
#include "engine/bt/Composite.h"

namespace eng {

void Composite::AbortChildren() {
  for (Node* child : _children) child->Abort();
}

}  // namespace eng
