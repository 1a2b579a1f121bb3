/*
 * Checks JSON values against the type and range asked for and copies out only those that pass. A
 * typical field read goes through Find, which notes the key and looks it up, then a check that
 * answers with the fault's wording or an empty text, then Report, which sends a fault on to FailAt
 * to be thrown or listed. RefuseUnknownFields compares the object with the noted keys, so it
 * belongs after the last read.
 */
#include "engine/data/JsonReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/data/JsonFault.h"

namespace eng {
namespace {

// A number as a range in a message shows it: 0, 0.5, 1e+06.
std::string NumberText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// A limit equal to the type's own extreme counts as no limit: 0 to INT_MAX reads "0 or more",
// while 0 to 10 reads "0 to 10".
std::string RangeText(double min, double max, double lowest, double highest) {
  if (max >= highest) return NumberText(min) + " or more";
  if (min <= lowest) return NumberText(max) + " or less";
  return NumberText(min) + " to " + NumberText(max);
}

}  // namespace

JsonReader::JsonReader(const Json& object, std::string_view source, std::string pointer,
                       std::vector<std::string>* errors)
    : _object(object), _source(source), _pointer(std::move(pointer)), _errors(errors) {
  // When faults are listed the reader stays usable after this: Find answers null for every key.
  if (!_object.is_object()) FailHere("expected an object, got " + Shown(_object));
}

JsonReader::JsonReader(const Json& object, std::string_view source, std::string pointer,
                       std::vector<std::string>& errors)
    : JsonReader(object, source, std::move(pointer), &errors) {}

JsonReader::JsonReader(const Json& object, std::string_view source, std::string pointer)
    : JsonReader(object, source, std::move(pointer), nullptr) {}

// Only the source and the error list carry over. SetRequired and AllowNotes start off again in the
// nested reader.
JsonReader JsonReader::Nested(const Json& object, std::string pointer) const {
  return JsonReader(object, _source, std::move(pointer), _errors);
}

void JsonReader::FailAt(const std::string& pointer, const std::string& what) const {
  // This returns only when faults are listed, so callers must still leave their `out` alone and
  // return after it.
  if (!_errors) throw JsonFault(_source, pointer, what);
  _errors->push_back(JsonFault::Text(_source, pointer, what));
}

std::string JsonReader::Shown(const Json& value) {
  constexpr std::size_t kLongest = 60;
  std::string text = value.dump();
  // The limit applies to the dumped text alone; the "..." and the words for the kind come on top
  // of it.
  if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
  if (value.is_object()) return "an object " + text;
  if (value.is_array()) return "an array " + text;
  return text;
}

std::string JsonReader::Quoted(std::string_view text) {
  // Built by appending: "\"" + std::string(...) trips a false -Wrestrict in g++ 12 at -O3.
  std::string out;
  out.reserve(text.size() + 2);
  out.push_back('"');
  out.append(text);
  out.push_back('"');
  return out;
}

// One pass over the key keeps an inserted '~' from being escaped again: "a/b~c" becomes "a~1b~0c".
std::string JsonReader::Token(std::string_view key) {
  std::string out;
  out.reserve(key.size());
  for (char c : key) {
    if (c == '~') {
      out += "~0";
    } else if (c == '/') {
      out += "~1";
    } else {
      out += c;
    }
  }
  return out;
}

bool JsonReader::IsKnown(std::string_view key) const {
  // The search stops at the count because unused slots are empty views, which would match a field
  // named "".
  const auto first = _firstKnown.begin(), firstEnd = first + _firstKnownCount;
  return std::find(first, firstEnd, key) != firstEnd ||
         std::find(_moreKnown.begin(), _moreKnown.end(), key) != _moreKnown.end();
}

// The key is noted before the lookup, so an absent field counts as asked for too. Only a view of
// it is kept, so the text must outlive the reader, as a literal does. The 13th key is the first to
// go to the vector.
const JsonReader::Json* JsonReader::Find(const char* key) {
  if (_firstKnownCount < _firstKnown.size()) {
    _firstKnown[_firstKnownCount++] = key;
  } else {
    _moreKnown.push_back(key);
  }
  // The constructor has already reported this, so no "missing field" is added for each read.
  if (!_object.is_object()) return nullptr;
  const auto it = _object.find(key);
  if (it == _object.end()) {
    if (_isRequired) FailHere("missing field " + Quoted(key));
    return nullptr;
  }
  return &*it;
}

// Find takes the rule from the member, so it is switched on around this one lookup instead of
// being passed in.
const JsonReader::Json* JsonReader::Require(const char* key) {
  const bool wasRequired = _isRequired;
  _isRequired = true;
  const Json* v = Find(key);
  _isRequired = wasRequired;
  return v;
}

std::string JsonReader::CheckBool(const Json& value, bool& out) {
  if (!value.is_boolean()) return "expected true or false, got " + Shown(value);
  out = value.get<bool>();
  return {};
}

std::string JsonReader::CheckInt(const Json& value, int& out, int min, int max) {
  // Goes by how the number is stored, not by its value: 3.0 is a floating-point number and is
  // refused.
  if (!value.is_number_integer()) return "expected an integer, got " + Shown(value);
  // Unsigned values are compared as unsigned, since a huge one would turn negative as int64_t:
  // 18446744073709551615 would become -1 and pass.
  const bool isInt =
      value.is_number_unsigned()
          ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)
          : value.get<std::int64_t>() >= INT_MIN && value.get<std::int64_t>() <= INT_MAX;
  if (!isInt) return "out of the integer range: " + Shown(value);
  const int number = static_cast<int>(value.get<std::int64_t>());
  if (number < min || number > max)
    return "must be " + RangeText(min, max, INT_MIN, INT_MAX) + ", got " + Shown(value);
  out = number;
  return {};
}

std::string JsonReader::CheckFloat(const Json& value, float& out, float min, float max) {
  if (!value.is_number()) return "expected a number, got " + Shown(value);
  const double number = value.get<double>();
  // Tested as a double, before narrowing: 1e39 is finite but above FLT_MAX, about 3.4e38. NaN has
  // to be caught here because both comparisons below are false for it.
  if (!std::isfinite(number) || std::fabs(number) > FLT_MAX)
    return "out of the float range: " + Shown(value);
  if (number < min || number > max)
    return "must be " + RangeText(min, max, -FLT_MAX, FLT_MAX) + ", got " + Shown(value);
  out = static_cast<float>(number);
  return {};
}

std::string JsonReader::CheckDouble(const Json& value, double& out, double min, double max) {
  if (!value.is_number()) return "expected a number, got " + Shown(value);
  const double number = value.get<double>();
  if (!std::isfinite(number)) return "out of the number range: " + Shown(value);
  if (number < min || number > max)
    return "must be " + RangeText(min, max, -DBL_MAX, DBL_MAX) + ", got " + Shown(value);
  out = number;
  return {};
}

std::string JsonReader::CheckString(const Json& value, std::string& out) {
  if (!value.is_string()) return "expected a string, got " + Shown(value);
  out = value.get_ref<const std::string&>();
  return {};
}

// The value forms name the place they are given; the field forms build the field's pointer
// only for a fault, since most reads are good and a load reads thousands of fields.
bool JsonReader::Report(const std::string& pointer, const std::string& what) const {
  if (what.empty()) return true;
  FailAt(pointer, what);
  return false;
}

bool JsonReader::Report(const char* key, const std::string& what) const {
  if (what.empty()) return true;
  Fail(key, what);
  return false;
}

bool JsonReader::ReadBool(const Json& value, const std::string& pointer, bool& out) {
  return Report(pointer, CheckBool(value, out));
}

bool JsonReader::ReadInt(const Json& value, const std::string& pointer, int& out, int min,
                         int max) {
  return Report(pointer, CheckInt(value, out, min, max));
}

bool JsonReader::ReadFloat(const Json& value, const std::string& pointer, float& out, float min,
                           float max) {
  return Report(pointer, CheckFloat(value, out, min, max));
}

bool JsonReader::ReadString(const Json& value, const std::string& pointer, std::string& out) {
  return Report(pointer, CheckString(value, out));
}

// False means absent as well as wrong, so a caller cannot take it as proof that a fault was
// reported.
bool JsonReader::ReadString(const char* key, std::string& out) {
  const Json* v = Find(key);
  return v && Report(key, CheckString(*v, out));
}

void JsonReader::Bool(const char* key, bool& out) {
  if (const Json* v = Find(key)) Report(key, CheckBool(*v, out));
}

void JsonReader::Int(const char* key, int& out, int min, int max) {
  if (const Json* v = Find(key)) Report(key, CheckInt(*v, out, min, max));
}

void JsonReader::Float(const char* key, float& out, float min, float max) {
  if (const Json* v = Find(key)) Report(key, CheckFloat(*v, out, min, max));
}

void JsonReader::Double(const char* key, double& out, double min, double max) {
  if (const Json* v = Find(key)) Report(key, CheckDouble(*v, out, min, max));
}

void JsonReader::String(const char* key, std::string& out) { ReadString(key, out); }

// Every element is checked before the first is written, so `out` is either filled with `count`
// numbers or untouched. `shape` serves only the message.
bool JsonReader::ReadNumbers(const char* key, std::size_t count, const char* shape, float* out) {
  const Json* v = Find(key);
  if (!v) return false;
  bool isOk = v->is_array() && v->size() == count;
  // `isOk` is tested first, so indexing starts only on an array of the right length.
  for (std::size_t i = 0; isOk && i < count; ++i) isOk = (*v)[i].is_number();
  if (!isOk) {
    Fail(key, std::string("expected ") + shape + ", got " + Shown(*v));
    return false;
  }
  for (std::size_t i = 0; i < count; ++i) out[i] = (*v)[i].get<float>();
  return true;
}

void JsonReader::Vec2(const char* key, eng::Vec2& out) {
  float f[2];
  if (ReadNumbers(key, 2, "[x, y]", f)) out = {f[0], f[1]};
}

void JsonReader::Vec3(const char* key, eng::Vec3& out) {
  float f[3];
  if (ReadNumbers(key, 3, "[x, y, z]", f)) out = {f[0], f[1], f[2]};
}

void JsonReader::Color(const char* key, eng::Color& out) {
  float f[4];
  if (!ReadNumbers(key, 4, "[r, g, b, a]", f)) return;
  // The first part out of range ends the read with a single fault: [2, 0, 0, 5] is reported once,
  // whole. ReadNumbers has found the key, so the second lookup cannot miss.
  for (float c : f) {
    if (c < 0 || c > 1)
      return Fail(key, "colour parts must lie from 0 to 1, got " + Shown(*_object.find(key)));
  }
  out = {f[0], f[1], f[2], f[3]};
}

const JsonReader::Json* JsonReader::Array(const char* key, std::size_t maxSize) {
  const Json* v = Find(key);
  if (!v) return nullptr;
  if (!v->is_array()) {
    Fail(key, "expected an array, got " + Shown(*v));
    return nullptr;
  }
  // A list that is too long is refused whole, not cut: with the default limit 1024 items pass and
  // 1025 do not.
  if (v->size() > maxSize) {
    Fail(key, "a list of " + std::to_string(v->size()) + " items, more than the " +
                  std::to_string(maxSize) + " it may hold");
    return nullptr;
  }
  return v;
}

// The result points into the document the reader was given, so it is valid only while that
// document lives unchanged.
const JsonReader::Json* JsonReader::Object(const char* key) {
  const Json* v = Find(key);
  if (!v) return nullptr;
  if (!v->is_object()) {
    Fail(key, "expected an object, got " + Shown(*v));
    return nullptr;
  }
  return v;
}

void JsonReader::RefuseUnknownFields(const std::function<std::string(std::string_view key)>& hint) {
  // Without this an array would be walked too, with its indexes taken for field names.
  if (!_object.is_object()) return;
  for (const auto& [key, value] : _object.items()) {
    if (_isNotesAllowed && !key.empty() && key[0] == '_') continue;
    if (IsKnown(key)) continue;
    // The hint is joined on directly, so it has to bring its own leading space.
    Fail(key.c_str(), "unknown field " + Quoted(key) + (hint ? hint(key) : std::string()));
  }
}

}  // namespace eng
