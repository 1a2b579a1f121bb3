#pragma once
// The scene's clock: scaled and unscaled frame time, time since start and the time scale.
// The simulation always advances by a fixed tick, so per-tick rules mean the same on every device.
#include <cstdint>

namespace eng {

class Clock {
 public:
  static constexpr float kDefaultTick = 1.f / 60.f;

  // Starts a new frame of `unscaledDelta` real seconds.
  void BeginFrame(float unscaledDelta);

  float DeltaTime() const { return _delta; }                  // scaled seconds of this frame
  float UnscaledDeltaTime() const { return _unscaledDelta; }  // real seconds of this frame
  double Time() const { return _time; }                       // scaled seconds since start
  double UnscaledTime() const { return _unscaledTime; }       // real seconds since start
  float TimeScale() const { return _timeScale; }
  // 0 pauses scaled work (scaled waits, scaled tweens, physics, animation); negative is clamped.
  void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
  std::uint64_t FrameCount() const { return _frame; }
  float FixedTick() const { return _fixedTick; }
  void SetFixedTick(float tick) { _fixedTick = tick > 0 ? tick : kDefaultTick; }
  void Reset();

  // Where the clock stands between two frames. A replay puts the clock back where the recorded
  // fight found it, so every timer of the fight ends on the same frame, rounded alike.
  struct State {
    std::uint64_t Frame = 0;
    double Time = 0, UnscaledTime = 0;
    float Delta = 0, UnscaledDelta = 0;
    bool operator==(const State&) const = default;
  };
  State GetState() const { return {_frame, _time, _unscaledTime, _delta, _unscaledDelta}; }
  void SetState(const State& s) {
    _frame = s.Frame;
    _time = s.Time;
    _unscaledTime = s.UnscaledTime;
    _delta = s.Delta;
    _unscaledDelta = s.UnscaledDelta;
  }

 private:
  float _delta = 0, _unscaledDelta = 0;
  double _time = 0, _unscaledTime = 0;
  float _timeScale = 1;
  float _fixedTick = kDefaultTick;
  std::uint64_t _frame = 0;
};

}  // namespace eng
