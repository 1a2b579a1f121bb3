#pragma once
// Reads the fields of one JSON object into a record, checking each value's type and range and
// refusing fields it does not know, so that a typo in a data file is an error instead of a silent
// default. Every fault is appended to a shared list as "<source>: <json path>: <what>".
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec.h"

namespace torvik {

class JsonRecordReader {
 public:
  using Json = nlohmann::json;

  // `path` is the JSON pointer of the object inside its file ("" for the root).
  JsonRecordReader(const Json& object, std::string_view source, std::string path,
                   std::vector<std::string>& errors);

  // Each reader leaves `out` unchanged when the field is absent, or when it is wrong (and then
  // appends an error). `IsRequired` turns absence into an error too.
  void Bool(const char* key, bool& out);
  void Int(const char* key, int& out, int min = INT32_MIN, int max = INT32_MAX);
  void Float(const char* key, float& out, float min = -1e30f);
  void Double(const char* key, double& out, double min = -1e300, double max = 1e300);
  void String(const char* key, std::string& out);
  void Vec2(const char* key, eng::Vec2& out);
  void Vec3(const char* key, eng::Vec3& out);
  void Color(const char* key, eng::Color& out);
  // An enumeration held as its integer value, which must lie in [0, count). `what` names the
  // kind in the error ("enemy kind").
  template <typename E>
  void Enum(const char* key, E& out, int count, const char* what, const char* typeName) {
    const Json* v = Find(key);
    if (!v) return;
    if (!v->is_number_integer())
      return Fail(key,
                  std::string("expected the integer value of ") + typeName + ", got " + Shown(*v));
    const auto value = v->get<long long>();
    if (value < 0 || value >= count)
      return Fail(key, std::string(what) + " " + Shown(*v) + " does not exist (" + typeName +
                           " is 0 to " + std::to_string(count - 1) + ")");
    out = static_cast<E>(value);
  }
  // The array under `key`, or null when it is absent (or not an array, with an error).
  const Json* Array(const char* key);
  // The object under `key`, or null when it is absent (or not an object, with an error).
  const Json* Object(const char* key);
  // The value under `key` of whatever type, for fields the caller checks itself; null when absent.
  const Json* Value(const char* key) { return Find(key); }

  void SetRequired(bool isRequired) { _isRequired = isRequired; }
  // Appends an error for every field of the object that no reader asked for.
  void RefuseUnknownFields();

  // Path of a field or of an element of an array field, for child readers and messages.
  std::string PathOf(const char* key) const { return _path + "/" + key; }
  std::string PathOf(const char* key, std::size_t index) const {
    return PathOf(key) + "/" + std::to_string(index);
  }
  void Fail(const char* key, const std::string& what);
  // A value as a message shows it: its JSON text, cut short when long.
  static std::string Shown(const Json& value);
  // True when the object itself is an object; otherwise the constructor logged an error.
  bool IsObject() const { return _object.is_object(); }

 private:
  const Json* Find(const char* key);

  const Json& _object;
  std::string_view _source;
  std::string _path;
  std::vector<std::string>& _errors;
  std::vector<std::string_view> _known;
  bool _isRequired = false;
};

}  // namespace torvik
