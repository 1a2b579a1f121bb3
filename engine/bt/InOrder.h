#pragma once
// Base of the selector and the sequence: runs its children in order for as long as they answer
// `goOn` (Failure for the selector, Success for the sequence).
//
// Return rules:
// - a child answers `goOn`: the next child runs in the same tick;
// - a child answers Running: the node answers Running, and the next tick resumes at that same
//   child; the children before it are not run again (non-reactive);
// - a child answers the other outcome: the node answers it at once; the later children do not
//   run;
// - the last child answered `goOn`: the node answers `goOn`.
// A new run (after Success, Failure or an abort) starts again from the first child.
#include <cstddef>

#include "engine/bt/Composite.h"

namespace eng {

class InOrder : public Composite {
 protected:
  explicit InOrder(TaskStatus goOn) : _goOn(goOn) {}
  void OnStart() override { _current = 0; }
  TaskStatus OnUpdate() override;

 private:
  TaskStatus _goOn;
  std::size_t _current = 0;
};

}  // namespace eng
