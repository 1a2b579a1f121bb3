#pragma once
// Turns its one child's answer around: "unless".
//
// Return rules: the child's Success becomes Failure, its Failure becomes Success, Running stays
// Running (the child resumes next tick).
#include "engine/bt/Composite.h"

namespace eng {

class Inverter : public Composite {
 protected:
  TaskStatus OnUpdate() override;
};

}  // namespace eng
