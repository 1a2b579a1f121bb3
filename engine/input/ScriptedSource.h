#pragma once
// Drives the named controls from a timed script, for tests, bots and recorded demos. A script
// file has one JSON object per line, naming the controls the game registered; blank lines and
// lines starting with # are skipped:
//   {"at":1.5,"press":"Jump"}                       down for exactly one tick
//   {"at":2,"hold":"Charge","for":1.2}               down for 1.2 s (no "for": until released)
//   {"at":3,"axis":"MoveX","value":-1,"for":0.5}     axis value (no "for": until the next one)
//   {"at":4,"release":"Block"}                       ends a hold
//   {"at":5,"tap":"ButtonReplay"}                    clicks the interface element of that name
//   {"at":5,"click":"ButtonReplay"}                  the same, just before the tick (RunClicksDue)
//   {"at":7,"ad":"rewarded_video loaded"}            the ad network decided this then
//   {"at":9,"end":true}                              a recorded run ended here
// Lines may come in any order; steps with equal times run in file order. A recorded run starts
// with one header line, {"replay":{...}}, which the steps skip.
//
// Times are seconds of the scene's UNSCALED clock since the origin (0 = scene start by default),
// so a script keeps driving the pause menu while the time scale is 0. A step at time t runs on
// the first tick whose time is at or after t (within 0.1 ms, to absorb the sum of float ticks);
// every step that starts a hold or an axis lasts at least that one tick.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputControls.h"
#include "engine/input/InputSource.h"
#include "engine/input/ScriptAction.h"
#include "engine/input/ScriptError.h"

namespace eng {

class ScriptedSource : public InputSource {
 public:
  static constexpr double kTimeTolerance = 1e-4;
  // A day of play is a few thousand lines; a file this size is not a script.
  static constexpr std::uintmax_t MaxFileBytes = 16u << 20;

  // Control names in scripts are resolved against `controls`, which must outlive this source.
  explicit ScriptedSource(const InputControls& controls);

  // Receives the taps and clicks of the script (the interface decides what a name means);
  // without it they do nothing.
  std::function<void(const std::string& target)> OnTap;
  // Receives the recorded ad network's outcomes (the game answers its network from them);
  // without it an "ad" step does nothing.
  std::function<void(const std::string& outcome)> OnAd;
  // Runs at an "end" step (a replay stops there); without it the step does nothing.
  std::function<void()> OnEnd;

  // Replaces the script and rewinds. On an error nothing is loaded (a bad script never half
  // runs); the error names the file, the line and the fault.
  [[nodiscard]] std::optional<ScriptError> Load(const std::string& path);
  [[nodiscard]] std::optional<ScriptError> LoadFromString(std::string_view text,
                                                          std::string_view fileName = "<script>");
  // Adds one step in time order (after steps of the same time). A step already due runs on the
  // next tick.
  void Add(const ScriptAction& action);
  void Clear();

  // Script time 0 is this scene time; rewinds.
  void SetOrigin(double sceneTime);
  // Script time 0 becomes the time of the last tick seen, so a step "at 0" runs on the next tick.
  void StartNow() { SetOrigin(_lastTime); }
  double Origin() const { return _origin; }
  void Rewind();
  // Every step has run and nothing is held or pushed any more.
  bool IsFinished() const;
  std::span<const ScriptAction> Actions() const { return _actions; }

  // Runs the clicks due at the coming tick of scene time `nextTickTime`, between ticks as a
  // pointer's click comes; a click not run so runs with the tick's other steps.
  void RunClicksDue(double nextTickTime);

  void Contribute(InputFrame& frame) override;
  void ReleaseAll() override;

 private:
  std::optional<ScriptError> ParseLine(std::string_view line, int lineNumber,
                                       std::string_view fileName, ScriptAction& out) const;
  void Run(const ScriptAction& action);

  const InputControls* _controls;
  std::vector<ScriptAction> _actions;
  std::size_t _next = 0;
  double _origin = 0;
  double _lastTime = 0;
  std::array<double, InputFrame::kMaxButtons> _holdUntil{};  // script seconds; -inf: not held
  std::array<bool, InputFrame::kMaxButtons> _pulse{};        // down this tick whatever the time
  std::array<double, InputFrame::kMaxAxes> _axisUntil{};     // -inf: not pushed
  std::array<float, InputFrame::kMaxAxes> _axisValue{};
  std::array<bool, InputFrame::kMaxAxes> _axisPulse{};
};

}  // namespace eng
