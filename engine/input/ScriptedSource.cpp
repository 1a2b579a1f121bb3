/*
 * Parses a script into steps sorted by time and plays them against the tick clock. Load hands the
 * file's text to LoadFromString, which has ParseLine check each step; Contribute then moves the
 * cursor _next over the due steps, Run turns them into pulses and end times, and the frame is
 * filled from those. Step times and end times are script time, which is scene time minus _origin,
 * so moving the origin also has to rewind.
 */
#include "engine/input/ScriptedSource.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

namespace eng {

namespace {
// As end times, the infinities let the one test "now < until" cover controls that are not held and
// holds with no end, without a separate flag.
constexpr double kNever = -std::numeric_limits<double>::infinity();
constexpr double kForever = std::numeric_limits<double>::infinity();

std::string_view Trim(std::string_view s) {
  // Lines are split at '\n' only, so the '\r' of a Windows line ending is removed here.
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

std::string Quoted(std::string_view s) {
  // Built by appending: "\"" + std::string(...) trips a false -Wrestrict in g++ 12 at -O3.
  std::string out;
  out.reserve(s.size() + 2);
  out.push_back('"');
  out.append(s);
  out.push_back('"');
  return out;
}

// Stream output keeps messages short: 1.5 prints as "1.5", where std::to_string would give
// "1.500000".
std::string Number(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// The parser's text without its "[json.exception.parse_error.101] " tag.
std::string ParseMessage(const std::exception& e) {
  std::string what = e.what();
  if (!what.empty() && what.front() == '[') {
    auto close = what.find("] ");
    if (close != std::string::npos) what.erase(0, close + 2);
  }
  return what;
}

// The order must match ScriptVerb, because ParseLine casts an index in this table to the enum:
// "press" is 0 and "click" is 7.
constexpr const char* kVerbKeys[] = {"press", "hold", "release", "axis",
                                     "tap",   "end",  "ad",      "click"};
constexpr const char* kHeaderKey = "replay";

// The first line of a recorded run: one object under "replay" that says what was recorded. The
// steps do not need it, so a recording plays as a script.
bool IsHeader(std::string_view line) {
  // A line that does not parse is simply no header; ParseLine then parses it again and reports the
  // fault with its line number.
  try {
    const nlohmann::json j = nlohmann::json::parse(line);
    return j.is_object() && j.size() == 1 && j.contains(kHeaderKey) && j[kHeaderKey].is_object();
  } catch (const nlohmann::json::exception&) {
    return false;
  }
}
}  // namespace

// Zeroed end times would read as held while script time is negative, so Rewind sets them to
// kNever.
ScriptedSource::ScriptedSource(const InputControls& controls) : _controls(&controls) { Rewind(); }

std::optional<ScriptError> ScriptedSource::Load(const std::string& path) {
  // A folder opens as a stream that reads as empty: it would pass for a script of no actions.
  std::error_code ec;
  // Each failure clears the script, so an earlier one does not go on playing. A missing path
  // passes this test and the size test and is reported when the open fails.
  if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec)) {
    Clear();
    return ScriptError{path, 0, "not a file"};
  }
  if (const auto size = std::filesystem::file_size(path, ec); !ec && size > MaxFileBytes) {
    Clear();
    return ScriptError{path, 0,
                       "larger than a script may be (" + std::to_string(MaxFileBytes) + " bytes)"};
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Clear();
    return ScriptError{path, 0, "cannot open the file"};
  }
  std::ostringstream text;
  text << in.rdbuf();
  return LoadFromString(text.str(), path);
}

std::optional<ScriptError> ScriptedSource::LoadFromString(std::string_view text,
                                                          std::string_view fileName) {
  // Steps collect in a local vector and reach _actions only after every line has parsed, so an
  // error return leaves the script empty.
  Clear();
  std::vector<ScriptAction> parsed;
  int lineNumber = 0;
  bool isFirst = true;
  // The last line needs no newline: for the text "a", end is clamped to 1, pos becomes 2 and the
  // loop stops. A trailing newline yields one more empty line, which is skipped.
  for (std::size_t pos = 0; pos <= text.size();) {
    std::size_t end = std::min(text.find('\n', pos), text.size());
    std::string_view line = Trim(text.substr(pos, end - pos));
    pos = end + 1;
    ++lineNumber;
    if (line.empty() || line.front() == '#') continue;
    const bool isHeaderPlace = isFirst;
    // Only the first line that is neither blank nor a comment may be the header; a later one
    // reaches ParseLine, which rejects it.
    isFirst = false;
    if (isHeaderPlace && IsHeader(line)) continue;
    ScriptAction action;
    if (auto error = ParseLine(line, lineNumber, fileName, action)) return error;
    parsed.push_back(action);
  }
  // The sort must be stable to keep file order among steps of equal time.
  std::stable_sort(parsed.begin(), parsed.end(),
                   [](const ScriptAction& a, const ScriptAction& b) { return a.At < b.At; });
  _actions = std::move(parsed);
  Rewind();
  return std::nullopt;
}

// Checks one line and fills `out`. On failure `out` may be partly filled, so the caller has to
// discard it.
std::optional<ScriptError> ScriptedSource::ParseLine(std::string_view line, int lineNumber,
                                                     std::string_view fileName,
                                                     ScriptAction& out) const {
  auto fail = [&](std::string message) {
    return std::optional<ScriptError>(
        ScriptError{std::string(fileName), lineNumber, std::move(message)});
  };
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(line);
  } catch (const nlohmann::json::exception& e) {
    return fail("bad JSON: " + ParseMessage(e));
  }
  if (!j.is_object())
    return fail("expected a JSON object such as {\"at\":1,\"press\":\"<button>\"}");

  // Keys are checked before anything else, so a misspelt "pres" is reported by name and not as a
  // missing action.
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    bool known = key == "at" || key == "for" || key == "value";
    for (const char* verb : kVerbKeys) known = known || key == verb;
    if (key == kHeaderKey) return fail("a replay header belongs alone on the first line");
    if (!known) return fail("unknown key " + Quoted(key));
  }

  if (!j.contains("at")) return fail("missing \"at\" (the time in seconds)");
  if (!j["at"].is_number()) return fail("\"at\" must be a number of seconds");
  double at = j["at"].get<double>();
  if (at < 0) return fail("\"at\" is negative (" + Number(at) + ")");

  const char* verbKey = nullptr;
  int verbIndex = -1;
  // The scan goes on after a match so that a second verb on the line is found and reported.
  for (int i = 0; i < static_cast<int>(std::size(kVerbKeys)); ++i) {
    if (!j.contains(kVerbKeys[i])) continue;
    if (verbKey)
      return fail("more than one action (" + Quoted(verbKey) + " and " + Quoted(kVerbKeys[i]) +
                  ")");
    verbKey = kVerbKeys[i];
    verbIndex = i;
  }
  if (!verbKey)
    return fail(
        "no action: expected one of \"press\", \"hold\", \"release\", \"axis\", \"tap\", "
        "\"end\", \"ad\", \"click\"");
  out = ScriptAction{};
  out.At = at;
  out.Verb = static_cast<ScriptVerb>(verbIndex);
  out.Line = lineNumber;
  if (out.Verb == ScriptVerb::End) {
    if (!j[verbKey].is_boolean() || !j[verbKey].get<bool>())
      return fail("\"end\" takes true (the recorded run ended here)");
    if (j.contains("value") || j.contains("for"))
      return fail("\"end\" takes no \"value\" or \"for\"");
    return std::nullopt;
  }
  if (!j[verbKey].is_string()) return fail(Quoted(verbKey) + " must be a control name");
  std::string name = j[verbKey].get<std::string>();

  if (out.Verb == ScriptVerb::Tap || out.Verb == ScriptVerb::Click || out.Verb == ScriptVerb::Ad) {
    // Elements come and go with the pages, so the name is looked up when the step runs; an
    // outcome means something to the game only.
    if (name.empty())
      return fail(Quoted(verbKey) + (out.Verb == ScriptVerb::Ad ? " needs an outcome"
                                                                : " needs the name of an element"));
    if (j.contains("value") || j.contains("for"))
      return fail(Quoted(verbKey) + " takes no \"value\" or \"for\"");
    out.Target = std::move(name);
    return std::nullopt;
  }
  if (out.Verb == ScriptVerb::Axis) {
    auto axis = _controls->FindAxis(name);
    if (!axis) {
      // The lookup among the other kind of control only picks a clearer message; the line fails
      // either way.
      if (_controls->FindButton(name))
        return fail(Quoted(name) + " is a button; \"axis\" needs an axis");
      return fail("unknown control " + Quoted(name));
    }
    out.Axis = *axis;
    if (!j.contains("value")) return fail("\"axis\" needs a \"value\" in [-1, 1]");
    if (!j["value"].is_number()) return fail("\"value\" must be a number in [-1, 1]");
    double value = j["value"].get<double>();
    // The range is tested on the double, before narrowing to float could round a value just
    // outside onto the limit.
    if (value < -1 || value > 1) return fail("\"value\" " + Number(value) + " is outside [-1, 1]");
    out.Value = static_cast<float>(value);
  } else {
    auto button = _controls->FindButton(name);
    if (!button) {
      if (_controls->FindAxis(name))
        return fail(Quoted(name) + " is an axis; " + Quoted(verbKey) + " needs a button");
      return fail("unknown control " + Quoted(name));
    }
    out.Button = *button;
    if (j.contains("value")) return fail("\"value\" belongs to \"axis\" only");
  }

  // Only press, hold, release and axis get this far. Without "for", For stays -1, which Run takes
  // as open-ended.
  if (j.contains("for")) {
    if (out.Verb == ScriptVerb::Press || out.Verb == ScriptVerb::Release)
      return fail("\"for\" does not apply to " + Quoted(verbKey));
    if (!j["for"].is_number() || j["for"].get<double>() <= 0)
      return fail("\"for\" must be a positive number of seconds");
    out.For = j["for"].get<double>();
  }
  return std::nullopt;
}

void ScriptedSource::Add(const ScriptAction& action) {
  auto pos = std::upper_bound(_actions.begin(), _actions.end(), action.At,
                              [](double at, const ScriptAction& a) { return at < a.At; });
  // Never behind the cursor: a late step still runs, on the next tick.
  auto earliest = _actions.begin() + static_cast<std::ptrdiff_t>(_next);
  // With steps at 1 and 3 both run, _next is 2; a step added at 2 sorts to index 1 but is inserted
  // at index 2, where the cursor will still meet it.
  _actions.insert(std::max(pos, earliest), action);
}

void ScriptedSource::Clear() {
  _actions.clear();
  Rewind();
}

// Pending end times were counted from the old origin and would be wrong under the new one, hence
// the rewind.
void ScriptedSource::SetOrigin(double sceneTime) {
  _origin = sceneTime;
  Rewind();
}

void ScriptedSource::Rewind() {
  _next = 0;
  ReleaseAll();
}

// The cursor stays where it is: what is held or pushed is dropped, while later steps still run.
void ScriptedSource::ReleaseAll() {
  _holdUntil.fill(kNever);
  _pulse.fill(false);
  _axisUntil.fill(kNever);
  _axisValue.fill(0.f);
  _axisPulse.fill(false);
}

// Judged at the time of the last tick, with the same tolerance as Contribute. An open-ended hold
// or axis keeps this false until something ends it.
bool ScriptedSource::IsFinished() const {
  if (_next < _actions.size()) return false;
  double now = _lastTime - _origin;
  for (int i = 0; i < InputFrame::kMaxButtons; ++i)
    if (_pulse[i] || now + kTimeTolerance < _holdUntil[i]) return false;
  for (int i = 0; i < InputFrame::kMaxAxes; ++i)
    if (_axisPulse[i] || now + kTimeTolerance < _axisUntil[i]) return false;
  return true;
}

void ScriptedSource::Run(const ScriptAction& a) {
  // The end counts from the step's own time, not from the tick that runs it: a hold at 2 for 1.2
  // ends at 3.2 even if it starts on a tick at 2.01.
  double until = a.For > 0 ? a.At + a.For : kForever;
  switch (a.Verb) {
    case ScriptVerb::Press:
      // Add accepts steps that ParseLine never checked, so the index is tested before it is used.
      if (a.Button.Index >= 0 && a.Button.Index < InputFrame::kMaxButtons)
        _pulse[a.Button.Index] = true;
      break;
    case ScriptVerb::Hold:
      if (a.Button.Index >= 0 && a.Button.Index < InputFrame::kMaxButtons) {
        // The pulse gives the hold its one tick even when its end has already passed, or when a
        // release is due on the same tick.
        _pulse[a.Button.Index] = true;
        _holdUntil[a.Button.Index] = until;
      }
      break;
    case ScriptVerb::Release:
      if (a.Button.Index >= 0 && a.Button.Index < InputFrame::kMaxButtons)
        _holdUntil[a.Button.Index] = kNever;
      break;
    case ScriptVerb::Axis:
      if (a.Axis.Index >= 0 && a.Axis.Index < InputFrame::kMaxAxes) {
        _axisPulse[a.Axis.Index] = true;
        _axisValue[a.Axis.Index] = a.Value;
        _axisUntil[a.Axis.Index] = until;
      }
      break;
    case ScriptVerb::Tap:
    case ScriptVerb::Click:
      if (OnTap) OnTap(a.Target);
      break;
    case ScriptVerb::End:
      if (OnEnd) OnEnd();
      break;
    case ScriptVerb::Ad:
      if (OnAd) OnAd(a.Target);
      break;
  }
}

// Shares the cursor with Contribute, so a click run here is not run again there. The loop stops at
// the first step that is not a click, so a click sorted behind a due press waits for Contribute.
void ScriptedSource::RunClicksDue(double nextTickTime) {
  const double next = nextTickTime - _origin;
  // A recorder writes a tick's clicks first among its steps.
  while (_next < _actions.size() && _actions[_next].Verb == ScriptVerb::Click &&
         _actions[_next].At <= next + kTimeTolerance)
    Run(_actions[_next++]);
}

void ScriptedSource::Contribute(InputFrame& frame) {
  // IsFinished and StartNow work from this time.
  _lastTime = frame.Time;
  double now = frame.Time - _origin;
  while (_next < _actions.size() && _actions[_next].At <= now + kTimeTolerance)
    Run(_actions[_next++]);

  for (int i = 0; i < InputFrame::kMaxButtons; ++i) {
    // The tolerance applies to the end as well: for a hold until 2.5, a tick at 2.49995 already
    // counts as the end, so rounding in the tick times does not add a tick.
    bool holding = now + kTimeTolerance < _holdUntil[i];
    if (_pulse[i] || holding) frame.HoldButton(ButtonId{i});
    _pulse[i] = false;
    // Forgetting a passed end keeps the hold from coming back if a later frame carries an earlier
    // time.
    if (!holding) _holdUntil[i] = kNever;
  }
  for (int i = 0; i < InputFrame::kMaxAxes; ++i) {
    bool pushing = now + kTimeTolerance < _axisUntil[i];
    if (_axisPulse[i] || pushing) frame.OfferAxis(AxisId{i}, _axisValue[i]);
    _axisPulse[i] = false;
    if (!pushing) _axisUntil[i] = kNever;
  }
}

}  // namespace eng
