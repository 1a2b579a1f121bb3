#pragma once
// Runs its children in order, as long as they succeed: "do this, then that". A successful child
// hands on to the next in the same tick; a running one is resumed next tick without re-checking
// those before it; the first failure is the answer; all succeeded is Success.
#include "engine/bt/InOrder.h"

namespace eng {

class Sequence : public InOrder {
 public:
  Sequence() : InOrder(TaskStatus::Success) {}
};

}  // namespace eng
