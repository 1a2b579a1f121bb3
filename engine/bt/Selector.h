#pragma once
// Tries its children in order until one succeeds: "do this, or else that".
//
// Return rules:
// - a child answers Failure: the next child runs in the same tick;
// - a child answers Running: the selector answers Running, and the next tick resumes at that same
//   child; the children before it are not retried (non-reactive);
// - a child answers Success: the selector answers Success at once; the later children do not run;
// - the last child failed: Failure.
// A new run (after Success, Failure or an abort) starts again from the first child.
#include <cstddef>

#include "engine/bt/Composite.h"

namespace eng {

class Selector : public Composite {
 protected:
  void OnStart() override { _current = 0; }
  TaskStatus OnUpdate() override;

 private:
  std::size_t _current = 0;
};

}  // namespace eng
