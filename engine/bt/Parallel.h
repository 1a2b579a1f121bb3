#pragma once
// Runs all its children side by side, every tick, in order: "do all of these at once".
//
// Return rules (succeed when all succeed, fail when one fails):
// - each tick, every child that has not yet finished in this run is ticked, in order; a child that
//   succeeded is not ticked again until the next run;
// - a child answers Failure: the children still running are aborted (their OnEnd sees an abort)
//   and the parallel answers Failure in that tick; children after the failing one are not ticked;
// - every child has succeeded: Success;
// - otherwise: Running.
// A new run (after Success, Failure or an abort) ticks every child again.
#include <cstdint>
#include <vector>

#include "engine/bt/Composite.h"

namespace eng {

class Parallel : public Composite {
 protected:
  void OnChildrenSet() override { _isDone.assign(ChildCount(), 0); }
  void OnStart() override;
  TaskStatus OnUpdate() override;

 private:
  // One flag per child: it succeeded in this run. Bytes, not vector<bool>, for plain indexing.
  std::vector<std::uint8_t> _isDone;
};

}  // namespace eng
