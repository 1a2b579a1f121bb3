#pragma once
// Tries its children in order until one succeeds: "do this, or else that". A failed child hands
// on to the next in the same tick; a running one is resumed next tick without retrying those
// before it; the first success is the answer; all failed is Failure.
#include "engine/bt/InOrder.h"

namespace eng {

class Selector : public InOrder {
 public:
  Selector() : InOrder(TaskStatus::Failure) {}
};

}  // namespace eng
