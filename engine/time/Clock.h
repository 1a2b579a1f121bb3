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

 private:
  float _delta = 0, _unscaledDelta = 0;
  double _time = 0, _unscaledTime = 0;
  float _timeScale = 1;
  float _fixedTick = kDefaultTick;
  std::uint64_t _frame = 0;
};

}  // namespace eng
