/*
 * Turns each frame handed to Observe into lines by comparing it with the button and axis state
 * kept from the frame before. Clicks and taps are queued as text in between and drained first by
 * the next Observe. Every line is built in the one shared buffer: Start empties it, the Append
 * calls fill it and Emit hands it to the sink. Without a sink, between End or Stop and the next
 * Begin, calls that would record do nothing.
 */
#include "engine/input/ControlRecorder.h"

#include <algorithm>

#include "engine/data/ShortestNumber.h"

namespace eng {

namespace {
// A page's button name is short; the buffer's room caps what a line may carry.
constexpr std::size_t kMaxTapName = 200;
}  // namespace

ControlRecorder::ControlRecorder(const InputControls& controls) : _controls(&controls) {
  // Room for four full-length names, each with its kind and newline; longer queues or many escapes
  // make the string grow.
  _taps.reserve(4 * (kMaxTapName + 2));
}

void ControlRecorder::Begin(double origin, LineSink sink) {
  _origin = origin;
  _lastTime = 0;
  // A control already held in the first frame differs from this state, so it still gets its line.
  _down.fill(false);
  _axes.fill(0.f);
  _taps.clear();
  _sink = std::move(sink);
}

void ControlRecorder::End() {
  if (!_sink) return;
  Start(_lastTime);
  Append(",\"end\":true}");
  Emit();
  _sink = nullptr;
}

void ControlRecorder::Queue(char kind, std::string_view target) {
  if (!_sink || target.empty()) return;
  _taps.push_back(kind);
  // Written inside a JSON string: quotes and backslashes escaped, control characters dropped.
  for (char c : target.substr(0, kMaxTapName)) {
    // This also keeps a newline out of the name, which Observe would take for the end of the
    // entry.
    if (static_cast<unsigned char>(c) < 0x20) continue;
    if (c == '"' || c == '\\') _taps.push_back('\\');
    _taps.push_back(c);
  }
  _taps.push_back('\n');
}

void ControlRecorder::NoteOutcome(std::string_view verb, std::string_view text) {
  if (!_sink) return;
  Start(_lastTime);
  Append(",\"");
  Append(verb);
  Append("\":\"");
  Append(text);
  Append("\"}");
  Emit();
}

void ControlRecorder::Start(double at) {
  _length = 0;
  Append("{\"at\":");
  AppendNumber(at);
}

void ControlRecorder::Append(std::string_view text) {
  // Cuts the text to the room left, so _length never passes the end of the buffer.
  const std::size_t n = std::min(text.size(), _line.size() - _length);
  std::copy_n(text.data(), n, _line.data() + _length);
  _length += n;
}

void ControlRecorder::AppendNumber(double value) {
  // The shortest text that reads back as the same double.
  if (char* end = ShortestNumber::Write(_line.data() + _length, _line.data() + _line.size(), value))
    _length = static_cast<std::size_t>(end - _line.data());
}

void ControlRecorder::AppendFloat(float value) {
  // The shortest text that reads back, through a double, as the same float.
  if (char* end = ShortestNumber::Write(_line.data() + _length, _line.data() + _line.size(), value))
    _length = static_cast<std::size_t>(end - _line.data());
}

void ControlRecorder::Emit() {
  if (_sink) _sink(std::string_view(_line.data(), _length));
}

void ControlRecorder::Observe(const InputFrame& frame) {
  if (!_sink) return;
  // With an origin of 12.5 a frame at 13.0 is written at 0.5; a frame from before the origin
  // counts as 0.
  const double at = std::max(0.0, frame.Time - _origin);
  _lastTime = at;
  for (std::size_t pos = 0; pos < _taps.size();) {
    // For "tJump" and its newline, end is 5, the name is the 4 characters from 1, and pos moves on
    // to 6.
    const std::size_t end = _taps.find('\n', pos);
    Start(at);
    Append(_taps[pos] == 'c' ? ",\"click\":\"" : ",\"tap\":\"");
    Append(std::string_view(_taps).substr(pos + 1, end - pos - 1));
    Append("\"}");
    Emit();
    pos = end + 1;
  }
  _taps.clear();
  const int buttons = std::min(_controls->ButtonCount(), InputFrame::kMaxButtons);
  for (int i = 0; i < buttons; ++i) {
    const bool down = frame.Down[static_cast<std::size_t>(i)];
    if (down == _down[static_cast<std::size_t>(i)]) continue;
    _down[static_cast<std::size_t>(i)] = down;
    Start(at);
    Append(down ? ",\"hold\":\"" : ",\"release\":\"");
    Append(_controls->ButtonName(ButtonId{i}));
    Append("\"}");
    Emit();
  }
  const int axes = std::min(_controls->AxisCount(), InputFrame::kMaxAxes);
  for (int i = 0; i < axes; ++i) {
    const float value = frame.Axes[static_cast<std::size_t>(i)];
    if (value == _axes[static_cast<std::size_t>(i)]) continue;
    _axes[static_cast<std::size_t>(i)] = value;
    Start(at);
    Append(",\"axis\":\"");
    Append(_controls->AxisName(AxisId{i}));
    Append("\",\"value\":");
    AppendFloat(value);
    Append("}");
    Emit();
  }
}

}  // namespace eng
