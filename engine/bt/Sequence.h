#pragma once
// Runs its children in order, as long as they succeed: "do this, then that".
//
// Return rules:
// - a child answers Success: the next child runs in the same tick;
// - a child answers Running: the sequence answers Running, and the next tick resumes at that same
//   child; the children before it are not re-checked (non-reactive);
// - a child answers Failure: the sequence answers Failure at once; the later children do not run;
// - the last child succeeded: Success.
// A new run (after Success, Failure or an abort) starts again from the first child.
#include <cstddef>

#include "engine/bt/Composite.h"

namespace eng {

class Sequence : public Composite {
 protected:
  void OnStart() override { _current = 0; }
  TaskStatus OnUpdate() override;

 private:
  std::size_t _current = 0;
};

}  // namespace eng
