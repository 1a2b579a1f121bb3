#pragma once
// Writes what the named controls do in a run as script lines (see ScriptedSource), one line per
// change on the tick it happened, so the lines played as a script drive the controls exactly as
// the run did: a button going down is a "hold", coming up a "release", an axis taking a new
// value an "axis" step, a pointer's click on a named button a "tap".
//
// Times are seconds of the scene's unscaled clock counted from the origin given to Begin. Lines
// are formatted into a buffer kept by the recorder, so recording a tick allocates nothing.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/input/InputControls.h"
#include "engine/input/InputFrame.h"

namespace eng {

class ControlRecorder {
 public:
  // Receives each line without its newline; the view lives until the call returns.
  using LineSink = std::function<void(std::string_view line)>;

  // Names are looked up in `controls`, which must outlive the recorder.
  explicit ControlRecorder(const InputControls& controls);

  // Starts a recording whose time 0 is the scene time `origin`; every control reads as up and
  // at rest until a frame says otherwise.
  void Begin(double origin, LineSink sink);
  // Writes {"at":T,"end":true} at the last tick seen and stops.
  void End();
  // Stops without a closing line.
  void Stop() { _sink = nullptr; }
  bool IsRecording() const { return static_cast<bool>(_sink); }

  // One tick's merged frame, after the controls took it.
  void Observe(const InputFrame& frame);
  // A pointer's click on the element `target` between ticks: written as a "click", the first
  // line of the next tick, since the click acted before that tick's controls.
  void NoteClick(std::string_view target) { Queue('c', target); }
  // A tap on `target` in this tick's input (a script's, before the controls are taken): written
  // as a "tap" on this tick.
  void NoteTap(std::string_view target) { Queue('t', target); }

  // Something outside the controls decided `text` in the tick last seen (after its controls):
  // written now as {"at":T,"<verb>":"<text>"} at that tick's time.
  void NoteOutcome(std::string_view verb, std::string_view text);

  // Script seconds of the last tick seen (0 before the first).
  double LastTime() const { return _lastTime; }

 private:
  void Queue(char kind, std::string_view target);
  void Emit();
  void Append(std::string_view text);
  void AppendNumber(double value);
  void AppendFloat(float value);
  void Start(double at);

  const InputControls* _controls;
  LineSink _sink;
  double _origin = 0;
  double _lastTime = 0;
  std::array<bool, InputFrame::kMaxButtons> _down{};
  std::array<float, InputFrame::kMaxAxes> _axes{};
  std::array<char, 512> _line{};
  std::size_t _length = 0;
  // Clicks and taps waiting for the next tick, each its kind ('c' or 't') and its name, ended by
  // '\n'.
  std::string _taps;
};

}  // namespace eng
