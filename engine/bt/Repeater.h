#pragma once
// Runs its one child again and again: a fixed number of times, forever, or until it fails.
//
// Fields (set in the tree asset):
// - Count (int, default 0): how many runs of the child to make; 0 or less repeats forever;
// - RepeatUntilFail (bool, default false): stop as soon as the child fails.
//
// Return rules:
// - the child answers Running: Running (it resumes next tick);
// - the child finishes a run: at most one run finishes per tick, so a child that finishes at once
//   is run once a tick and a "forever" repeater never spins inside one tick; then
//   - RepeatUntilFail and the child failed: Success (the awaited failure came);
//   - Count > 0 and this was run number Count: Success;
//   - otherwise Running, and the next tick starts a new run of the child.
// Without RepeatUntilFail the child's Failure is ignored, like its Success. Only Count ever ends a
// plain repeater, so a forever repeater ends only by an abort.
#include "engine/bt/Composite.h"
#include "engine/bt/FieldSet.h"

namespace eng {

class Repeater : public Composite {
 public:
  int Count = 0;
  bool RepeatUntilFail = false;

  static void DeclareFields(FieldSet<Repeater>& fields) {
    fields.Int("Count", &Repeater::Count);
    fields.Bool("RepeatUntilFail", &Repeater::RepeatUntilFail);
  }

 protected:
  void OnStart() override { _runs = 0; }
  TaskStatus OnUpdate() override;

 private:
  int _runs = 0;
};

}  // namespace eng
