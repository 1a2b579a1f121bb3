#pragma once
// Keeps the running routines of a scene, resumes those whose wait is over and stops them on
// request, one at a time or all those of an owner.
#include <cstdint>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/time/Clock.h"

namespace eng {

// Refers to a started routine; stays safe after the routine ended (generation check).
struct RoutineHandle {
  std::uint32_t Index = 0;
  std::uint32_t Generation = 0;
  bool IsValid() const { return Generation != 0; }
};

class RoutineRunner {
 public:
  enum class Stage : std::int32_t { Outside = 0, Frame, EndOfFrame };

  explicit RoutineRunner(const Clock& clock) : _clock(&clock) {}
  ~RoutineRunner() { StopEverything(); }
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  // Runs the routine at once up to its first wait. `owner` groups routines for StopAll.
  RoutineHandle Start(Routine routine, const void* owner);
  void Stop(RoutineHandle handle);
  void StopAll(const void* owner);
  void StopEverything();
  bool IsRunning(RoutineHandle handle) const;
  std::size_t ActiveCount() const { return _active; }
  // Makes room for `count` routines at once, so starting and ending them grows nothing.
  void Reserve(std::size_t count) {
    _slots.reserve(count);
    _free.reserve(count);
  }

  // Resumes every routine whose wait ends at this stage of the frame.
  void ResumeDue(Stage stage);

  // Called by the waits and the coroutine machinery.
  void SetWait(std::uint32_t slot, RoutineWait wait);
  void SetLeaf(std::uint32_t slot, std::coroutine_handle<> leaf);
  void MarkDone(std::uint32_t slot);

 private:
  struct Slot {
    Routine::Handle Top;
    std::coroutine_handle<> Leaf;
    const void* Owner = nullptr;
    RoutineWait Wait;
    std::uint32_t Generation = 1;
    bool Active = false;
    bool Done = false;
    bool Running = false;
    bool StopRequested = false;
  };
  bool IsDue(const RoutineWait& w, Stage stage) const;
  void Resume(std::uint32_t index);
  void Release(std::uint32_t index);

  const Clock* _clock;
  std::vector<Slot> _slots;
  std::vector<std::uint32_t> _free;
  std::size_t _active = 0;
  Stage _stage = Stage::Outside;
};

}  // namespace eng
