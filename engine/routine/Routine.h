#pragma once
// Timed routines as C++20 coroutines. A routine is started by a component (its owner) and is
// resumed by the scene once per frame after the every-frame hooks, when its wait is over:
//   co_await WaitSeconds{0.5f};      scaled seconds (frozen while the time scale is 0)
//   co_await WaitRealSeconds{1.f};   unscaled seconds
//   co_await WaitUntil{[&] { return done; }};  predicate tested once per frame
//   co_await NextFrame{};            the next frame
//   co_await EndOfFrame{};           the end of this frame (after physics and animation)
//   co_await OtherRoutine();         runs a nested routine to its end
// Every wait lasts at least until the next frame, except EndOfFrame awaited before the end of the
// current frame. Frames come from a recycling allocator, so warm routines do not touch the heap.
#include <coroutine>
#include <cstdint>
#include <utility>

#include "engine/routine/FrameAllocator.h"

namespace eng {

class RoutineRunner;

enum class WaitKind : std::int32_t { None = 0, NextFrame, EndOfFrame, Seconds, RealSeconds, Until };

struct RoutineWait {
  WaitKind Kind = WaitKind::None;
  double Target = 0;  // clock time at which a timed wait ends
  bool (*Predicate)(void*) = nullptr;
  void* Context = nullptr;
  std::uint64_t SuspendFrame = 0;
  bool SuspendedAtEnd = false;
};

class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    RoutineRunner* Runner = nullptr;
    std::uint32_t Slot = 0;
    std::coroutine_handle<> Continuation;

    Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    // The awaiters hand control back to the runner, which resumes the next coroutine of the
    // slot itself, rather than transferring to it directly: a direct transfer needs tail calls,
    // which WebAssembly in older browsers does not have.
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      void await_suspend(Handle h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { throw; }
    static void* operator new(std::size_t n) { return FrameAllocator::Allocate(n); }
    static void operator delete(void* p, std::size_t n) { FrameAllocator::Free(p, n); }
  };

  Routine() = default;
  explicit Routine(Handle h) : _handle(h) {}
  Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      _handle = std::exchange(o._handle, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  bool IsValid() const { return static_cast<bool>(_handle); }
  Handle Release() { return std::exchange(_handle, {}); }

  // Awaiting a routine runs it inside the awaiting one; the outer one resumes when it ends.
  struct NestedAwaiter {
    Handle Child;
    bool await_ready() const noexcept { return !Child || Child.done(); }
    void await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
  };
  NestedAwaiter operator co_await() & noexcept { return {_handle}; }
  NestedAwaiter operator co_await() && noexcept { return {_handle}; }

 private:
  void Reset() {
    if (_handle) _handle.destroy();
    _handle = {};
  }
  Handle _handle;
};

namespace detail {
void SuspendWith(Routine::Handle h, RoutineWait wait);
}

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::SuspendWith(h, {.Kind = WaitKind::NextFrame});
  }
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::SuspendWith(h, {.Kind = WaitKind::EndOfFrame});
  }
  void await_resume() const noexcept {}
};

struct WaitSeconds {
  float Seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::SuspendWith(h, {.Kind = WaitKind::Seconds, .Target = Seconds});
  }
  void await_resume() const noexcept {}
};

struct WaitRealSeconds {
  float Seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::SuspendWith(h, {.Kind = WaitKind::RealSeconds, .Target = Seconds});
  }
  void await_resume() const noexcept {}
};

template <class F>
struct WaitUntil {
  F Predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) {
    detail::SuspendWith(h, {.Kind = WaitKind::Until,
                            .Predicate = [](void* p) -> bool { return (*static_cast<F*>(p))(); },
                            .Context = &Predicate});
  }
  void await_resume() const noexcept {}
};
template <class F>
WaitUntil(F) -> WaitUntil<F>;

}  // namespace eng
