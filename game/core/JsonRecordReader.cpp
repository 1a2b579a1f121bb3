/*
 * Reads the fields of one JSON object into the caller's variables and gathers problems as lines of
 * text in the caller's error list. The typed readers go through Find, which notes the key as known
 * and reports a required one that is missing; a value of the wrong type or range is reported
 * through Fail. In those cases the output keeps the value it had, so a default set beforehand
 * stands. RefuseUnknownFields belongs after the last read, since it reports the keys that nobody
 * has asked for by then.
 */
#include "game/core/JsonRecordReader.h"

#include <algorithm>
#include <cstdio>

namespace torvik {

JsonRecordReader::JsonRecordReader(const Json& object, std::string_view source, std::string path,
                                   std::vector<std::string>& errors)
    : _object(object), _source(source), _path(std::move(path)), _errors(errors) {
  // A record that is no object is reported once, here. Find and RefuseUnknownFields then stay
  // silent about it, so one mistake does not add a line for each field.
  if (!_object.is_object())
    _errors.push_back(std::string(_source) + ": " + (_path.empty() ? "/" : _path) +
                      ": expected an object, got " + Shown(_object));
}

const JsonRecordReader::Json* JsonRecordReader::Find(const char* key) {
  // Noted before any check, so a field whose value is refused later is not reported as unknown
  // too.
  _known.push_back(key);
  if (!_object.is_object()) return nullptr;
  // A key that holds null counts as present: it fails the reader's type check and is not called
  // missing.
  const auto it = _object.find(key);
  if (it == _object.end()) {
    if (_isRequired) Fail(key, "missing");
    return nullptr;
  }
  return &*it;
}

std::string JsonRecordReader::Shown(const Json& value) {
  std::string text = value.dump();
  // The limit keeps a large nested value from flooding the message: a dump of 200 bytes is shown
  // as its first 60 and three dots.
  constexpr std::size_t kLongest = 60;
  if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
  return text;
}

void JsonRecordReader::Fail(const char* key, const std::string& what) {
  _errors.push_back(std::string(_source) + ": " + PathOf(key) + ": " + what);
}

void JsonRecordReader::Bool(const char* key, bool& out) {
  const Json* v = Find(key);
  if (!v) return;
  if (!v->is_boolean()) return Fail(key, "expected true or false, got " + Shown(*v));
  out = v->get<bool>();
}

void JsonRecordReader::Int(const char* key, int& out, int min, int max) {
  const Json* v = Find(key);
  if (!v) return;
  // A number written as 3.0 is stored as floating point and is refused here, even though its value
  // is whole.
  if (!v->is_number_integer()) return Fail(key, "expected a whole number, got " + Shown(*v));
  // Read wide and narrowed only after the range check, so 3000000000 is reported as out of range
  // and does not wrap into an int.
  const auto value = v->get<long long>();
  if (value < min || value > max) {
    // INT32_MAX as max stands for no upper limit, so the message names only the lower one: "must
    // be 1 or more".
    std::string range = max == INT32_MAX ? std::to_string(min) + " or more"
                                         : std::to_string(min) + " to " + std::to_string(max);
    return Fail(key, "must be " + range + ", got " + Shown(*v));
  }
  out = static_cast<int>(value);
}

void JsonRecordReader::Float(const char* key, float& out, float min) {
  const Json* v = Find(key);
  if (!v) return;
  if (!v->is_number()) return Fail(key, "expected a number, got " + Shown(*v));
  const double value = v->get<double>();
  // The lower limit itself is allowed, and there is no upper one.
  if (value < min)
    return Fail(key, "must be " + std::to_string(min) + " or more, got " + Shown(*v));
  out = static_cast<float>(value);
}

void JsonRecordReader::Double(const char* key, double& out, double min, double max) {
  const Json* v = Find(key);
  if (!v) return;
  if (!v->is_number()) return Fail(key, "expected a number, got " + Shown(*v));
  const double value = v->get<double>();
  if (value < min || value > max) {
    // The longest text two doubles can give with %g is 44 characters, so 64 hold it. %g also
    // prints 0 to 1 plainly, where std::to_string would give 0.000000.
    char range[64];
    std::snprintf(range, sizeof range, "must be %g to %g, got ", min, max);
    return Fail(key, range + Shown(*v));
  }
  out = value;
}

void JsonRecordReader::String(const char* key, std::string& out) {
  const Json* v = Find(key);
  if (!v) return;
  if (!v->is_string()) return Fail(key, "expected a string, got " + Shown(*v));
  out = v->get<std::string>();
}

namespace {

// Reads [a, b, ...] of exactly `n` numbers into `out`; false when the value is anything else.
bool ReadNumbers(const nlohmann::json& v, std::size_t n, float* out) {
  // A list that is too long is refused just like one that is too short.
  if (!v.is_array() || v.size() != n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    if (!v[i].is_number()) return false;
    // A bad later element leaves the earlier ones already written, so callers pass a local array
    // and copy it to their output only on success.
    out[i] = v[i].get<float>();
  }
  return true;
}

}  // namespace

void JsonRecordReader::Vec2(const char* key, eng::Vec2& out) {
  const Json* v = Find(key);
  if (!v) return;
  float f[2];
  if (!ReadNumbers(*v, 2, f)) return Fail(key, "expected [x, y], got " + Shown(*v));
  out = {f[0], f[1]};
}

void JsonRecordReader::Vec3(const char* key, eng::Vec3& out) {
  const Json* v = Find(key);
  if (!v) return;
  float f[3];
  if (!ReadNumbers(*v, 3, f)) return Fail(key, "expected [x, y, z], got " + Shown(*v));
  out = {f[0], f[1], f[2]};
}

void JsonRecordReader::Color(const char* key, eng::Color& out) {
  const Json* v = Find(key);
  if (!v) return;
  float f[4];
  if (!ReadNumbers(*v, 4, f)) return Fail(key, "expected [r, g, b, a], got " + Shown(*v));
  // The limits hold for alpha as well, so a colour written in parts up to 255 is refused.
  for (float c : f)
    if (c < 0 || c > 1) return Fail(key, "colour parts must lie from 0 to 1, got " + Shown(*v));
  out = {f[0], f[1], f[2], f[3]};
}

// Null means either absent or of the wrong kind, and the error list tells which. The pointer leads
// into the object being read and is good only as long as that lives.
const JsonRecordReader::Json* JsonRecordReader::Array(const char* key) {
  const Json* v = Find(key);
  if (!v) return nullptr;
  if (!v->is_array()) {
    Fail(key, "expected a list, got " + Shown(*v));
    return nullptr;
  }
  return v;
}

const JsonRecordReader::Json* JsonRecordReader::Object(const char* key) {
  const Json* v = Find(key);
  if (!v) return nullptr;
  if (!v->is_object()) {
    Fail(key, "expected an object, got " + Shown(*v));
    return nullptr;
  }
  return v;
}

void JsonRecordReader::RefuseUnknownFields() {
  if (!_object.is_object()) return;
  // Checks the keys of this level only; a nested object needs a reader of its own. With path "/a",
  // a stray key "b" is reported as "/a/b".
  for (const auto& [key, value] : _object.items()) {
    if (std::find(_known.begin(), _known.end(), key) == _known.end())
      _errors.push_back(std::string(_source) + ": " + _path + "/" + key + ": unknown field");
  }
}

}  // namespace torvik
