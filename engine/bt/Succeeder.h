#pragma once
// Runs its one child and always reports success once it is done: for a step whose failure must
// not end the branch it sits in (a move that found nothing to do, say).
//
// Return rules: Running while the child runs (it resumes next tick); Success when the child
// finishes, whether it succeeded or failed.
#include "engine/bt/Composite.h"

namespace eng {

class Succeeder : public Composite {
 protected:
  TaskStatus OnUpdate() override;
};

}  // namespace eng
