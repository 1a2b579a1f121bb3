#include "engine/routine/RoutineRunner.h"

namespace eng {

void Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  if (p.Continuation) {
    if (p.Runner) p.Runner->SetLeaf(p.Slot, p.Continuation);
    return;
  }
  if (p.Runner) p.Runner->MarkDone(p.Slot);
}

void Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
  promise_type& child = Child.promise();
  child.Runner = parent.promise().Runner;
  child.Slot = parent.promise().Slot;
  child.Continuation = parent;
  if (child.Runner) child.Runner->SetLeaf(child.Slot, Child);
}

void detail::SuspendWith(Routine::Handle h, RoutineWait wait) {
  if (RoutineRunner* r = h.promise().Runner) r->SetWait(h.promise().Slot, wait);
}

RoutineHandle RoutineRunner::Start(Routine routine, const void* owner) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  std::uint32_t index;
  if (!_free.empty()) {
    index = _free.back();
    _free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(_slots.size());
    _slots.emplace_back();
  }
  Slot& s = _slots[index];
  s.Top = h;
  s.Leaf = h;
  s.Owner = owner;
  s.Wait = {};
  s.Active = true;
  s.Done = false;
  s.StopRequested = false;
  ++_active;
  h.promise().Runner = this;
  h.promise().Slot = index;
  RoutineHandle handle{index, s.Generation};
  Resume(index);
  return handle;
}

void RoutineRunner::Resume(std::uint32_t index) {
  _slots[index].Running = true;
  // A coroutine that suspends without a wait has handed the slot to another one (a nested
  // routine starting, or one ending back into its caller): that one runs now, in this loop.
  // The slot is looked up again after each step: a routine may start others, which can move
  // the slots.
  for (;;) {
    std::coroutine_handle<> leaf = _slots[index].Leaf;
    _slots[index].Wait = {};
    try {
      leaf.resume();
    } catch (...) {
      _slots[index].Running = false;
      Release(index);
      throw;
    }
    const Slot& s = _slots[index];
    if (s.Done || s.StopRequested || s.Wait.Kind != WaitKind::None || s.Leaf == leaf) break;
  }
  _slots[index].Running = false;
  if (_slots[index].Done || _slots[index].StopRequested) Release(index);
}

void RoutineRunner::Release(std::uint32_t index) {
  Slot& s = _slots[index];
  if (!s.Active) return;
  Routine::Handle top = s.Top;
  s.Top = {};
  s.Leaf = {};
  s.Owner = nullptr;
  s.Active = false;
  s.Done = false;
  s.StopRequested = false;
  if (++s.Generation == 0) s.Generation = 1;
  --_active;
  _free.push_back(index);
  if (top) top.destroy();  // destroys nested routines held in its frame too
}

void RoutineRunner::Stop(RoutineHandle handle) {
  if (!IsRunning(handle)) return;
  Slot& s = _slots[handle.Index];
  if (s.Running) {
    s.StopRequested = true;  // it ends when it next suspends
    return;
  }
  Release(handle.Index);
}

void RoutineRunner::StopAll(const void* owner) {
  if (!owner) return;
  for (std::uint32_t i = 0; i < _slots.size(); ++i)
    if (_slots[i].Active && _slots[i].Owner == owner) Stop({i, _slots[i].Generation});
}

void RoutineRunner::StopEverything() {
  for (std::uint32_t i = 0; i < _slots.size(); ++i)
    if (_slots[i].Active) Stop({i, _slots[i].Generation});
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
  return handle.IsValid() && handle.Index < _slots.size() && _slots[handle.Index].Active &&
         _slots[handle.Index].Generation == handle.Generation &&
         !_slots[handle.Index].StopRequested;
}

void RoutineRunner::SetWait(std::uint32_t slot, RoutineWait wait) {
  if (slot >= _slots.size()) return;
  wait.SuspendFrame = _clock->FrameCount();
  wait.SuspendedAtEnd = _stage == Stage::EndOfFrame;
  if (wait.Kind == WaitKind::Seconds) wait.Target += _clock->Time();
  if (wait.Kind == WaitKind::RealSeconds) wait.Target += _clock->UnscaledTime();
  _slots[slot].Wait = wait;
}

void RoutineRunner::SetLeaf(std::uint32_t slot, std::coroutine_handle<> leaf) {
  if (slot < _slots.size()) _slots[slot].Leaf = leaf;
}

void RoutineRunner::MarkDone(std::uint32_t slot) {
  if (slot < _slots.size()) _slots[slot].Done = true;
}

bool RoutineRunner::IsDue(const RoutineWait& w, Stage stage) const {
  // Tolerance for sums of float frame times (30 ticks of 1/60 s must end a 0.5 s wait).
  constexpr double kEps = 1e-6;
  std::uint64_t frame = _clock->FrameCount();
  if (stage == Stage::EndOfFrame)
    return w.Kind == WaitKind::EndOfFrame && (frame > w.SuspendFrame || !w.SuspendedAtEnd);
  if (frame <= w.SuspendFrame) return false;
  switch (w.Kind) {
    case WaitKind::NextFrame:
      return true;
    case WaitKind::Seconds:
      return _clock->Time() + kEps >= w.Target;
    case WaitKind::RealSeconds:
      return _clock->UnscaledTime() + kEps >= w.Target;
    case WaitKind::Until:
      return w.Predicate && w.Predicate(w.Context);
    default:
      return false;
  }
}

void RoutineRunner::ResumeDue(Stage stage) {
  Stage saved = _stage;
  _stage = stage;
  // Routines started during this pass already ran their first step; they are not due yet.
  for (std::uint32_t i = 0; i < _slots.size(); ++i) {
    if (!_slots[i].Active || _slots[i].Running || _slots[i].StopRequested) continue;
    if (IsDue(_slots[i].Wait, stage)) Resume(i);
  }
  _stage = saved;
}

}  // namespace eng
