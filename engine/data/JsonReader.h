#pragma once
// Reads the fields of one JSON object into a record, checking each value's type and range and
// refusing fields it was not asked for, so that a typo in a data file is an error rather than a
// silent default. Every fault is worded as "<file>: <json pointer>: <what is wrong>" (JsonFault).
//
// A reader either lists faults (they are appended to a list and reading goes on, so one run shows
// every problem of a file) or stops at the first (it throws JsonFault; the loader catches it
// where it reads the file). A reader for a nested object shares its parent's file and choice.
//
// Each field read leaves `out` unchanged when the field is absent or wrong. Absent is a fault
// only while SetRequired(true) is in force.
#include <array>
#include <cfloat>
#include <climits>
#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/data/EnumNames.h"
#include "engine/math/Vec.h"

namespace eng {

class JsonReader {
 public:
  using Json = nlohmann::json;

  // `source` names the file in messages and must outlive the reader and its nested readers;
  // `pointer` is the JSON pointer of `object` inside the file ("" for the root). Faults are
  // appended to `errors`.
  JsonReader(const Json& object, std::string_view source, std::string pointer,
             std::vector<std::string>& errors);
  // Faults throw JsonFault.
  JsonReader(const Json& object, std::string_view source, std::string pointer = "");

  // A reader for an object inside this one (a field or a list item) at `pointer`.
  JsonReader Nested(const Json& object, std::string pointer) const;

  void SetRequired(bool isRequired) { _isRequired = isRequired; }
  // Fields whose name starts with '_' are notes for people and are not refused.
  void AllowNotes() { _isNotesAllowed = true; }

  void Bool(const char* key, bool& out);
  void Int(const char* key, int& out, int min = INT_MIN, int max = INT_MAX);
  void Float(const char* key, float& out, float min = -FLT_MAX, float max = FLT_MAX);
  void Double(const char* key, double& out, double min = -DBL_MAX, double max = DBL_MAX);
  void String(const char* key, std::string& out);
  void Vec2(const char* key, eng::Vec2& out);
  void Vec3(const char* key, eng::Vec3& out);
  void Color(const char* key, eng::Color& out);
  // The read above that fits the type of `out`, for records read field by field.
  template <typename T>
  void Read(const char* key, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
      Bool(key, out);
    } else if constexpr (std::is_same_v<T, int>) {
      Int(key, out);
    } else if constexpr (std::is_same_v<T, float>) {
      Float(key, out);
    } else {
      static_assert(std::is_same_v<T, std::string>, "no JSON read for this type");
      String(key, out);
    }
  }
  // An enumeration held as its integer value, which must lie in [0, count). `what` names the
  // kind in the message ("enemy kind"), `typeName` the type ("EType").
  template <typename E>
  void Enum(const char* key, E& out, int count, const char* what, const char* typeName) {
    const Json* v = Find(key);
    if (!v) return;
    if (!v->is_number_integer())
      return Fail(key,
                  std::string("expected an integer value of ") + typeName + ", got " + Shown(*v));
    const auto value = v->get<long long>();
    if (value < 0 || value >= count)
      return Fail(key, std::string(what) + " " + Shown(*v) + " does not exist (" + typeName +
                           " is 0 to " + std::to_string(count - 1) + ")");
    out = static_cast<E>(value);
  }
  // An enumeration spelt out by name.
  template <typename E, std::size_t N>
  void Named(const char* key, E& out, const EnumNames<E, N>& names) {
    std::string text;
    if (!ReadString(key, text)) return;
    if (const auto value = names.Find(text)) {
      out = *value;
    } else {
      Fail(key, "unknown value " + Quoted(text) + " (allowed: " + names.Known() + ")");
    }
  }
  // No list in the game's data comes near this; a longer one is a damaged or hostile file that
  // would take too long to load (or to play). Loaders pass tighter limits where the game has one.
  static constexpr std::size_t MaxArraySize = 1024;
  // The array or object under `key`; null when it is absent or not of that kind (a fault), or
  // an array longer than `maxSize` (a fault).
  const Json* Array(const char* key, std::size_t maxSize = MaxArraySize);
  const Json* Object(const char* key);
  // The value under `key`, of any kind, marked as known; null when absent.
  const Json* Field(const char* key) { return Find(key); }
  // The same, with absence a fault whatever SetRequired says.
  const Json* Require(const char* key);

  // The typed checks behind the field reads, for a value that is not a field of this object
  // (an entry of a name-keyed object, a list item) at `pointer`. False, after a fault, when
  // the value is wrong; `out` is then unchanged.
  bool ReadBool(const Json& value, const std::string& pointer, bool& out);
  bool ReadInt(const Json& value, const std::string& pointer, int& out, int min = INT_MIN,
               int max = INT_MAX);
  bool ReadFloat(const Json& value, const std::string& pointer, float& out, float min = -FLT_MAX,
                 float max = FLT_MAX);
  bool ReadString(const Json& value, const std::string& pointer, std::string& out);
  // The field form of ReadString, for loaders that check the text further.
  bool ReadString(const char* key, std::string& out);

  // A fault for every field that no read asked for. `hint`, when given, adds a few words after
  // the message (" (a Task has no children)") for keys it knows something about.
  void RefuseUnknownFields(const std::function<std::string(std::string_view key)>& hint = {});

  // A fault at a field of this object, at this object itself, or anywhere in the file.
  void Fail(const char* key, const std::string& what) const { FailAt(PointerOf(key), what); }
  void FailHere(const std::string& what) const { FailAt(_pointer, what); }
  void FailAt(const std::string& pointer, const std::string& what) const;

  const std::string& Pointer() const { return _pointer; }
  std::string PointerOf(std::string_view key) const { return _pointer + "/" + Token(key); }
  std::string PointerOf(std::string_view key, std::size_t index) const {
    return PointerOf(key) + "/" + std::to_string(index);
  }
  std::string_view Source() const { return _source; }
  // False when the value given is not an object (that was a fault already).
  bool IsObject() const { return _object.is_object(); }

  // A value as a message shows it: scalars as written, containers by kind and then as written,
  // cut short when long ("an array [1,2]").
  static std::string Shown(const Json& value);
  static std::string Quoted(std::string_view text);
  // A key as a JSON pointer step: '~' and '/' escaped, so the pointer stays unambiguous.
  static std::string Token(std::string_view key);

 private:
  JsonReader(const Json& object, std::string_view source, std::string pointer,
             std::vector<std::string>* errors);
  const Json* Find(const char* key);
  // Each answers what is wrong with the value, or nothing when `out` took it.
  static std::string CheckBool(const Json& value, bool& out);
  static std::string CheckInt(const Json& value, int& out, int min, int max);
  static std::string CheckFloat(const Json& value, float& out, float min, float max);
  static std::string CheckDouble(const Json& value, double& out, double min, double max);
  static std::string CheckString(const Json& value, std::string& out);
  // True when `what` is empty; otherwise a fault at the place given.
  bool Report(const std::string& pointer, const std::string& what) const;
  bool Report(const char* key, const std::string& what) const;
  bool ReadNumbers(const char* key, std::size_t count, const char* shape, float* out);

  const Json& _object;
  std::string_view _source;
  std::string _pointer;
  std::vector<std::string>* _errors;  // null: faults throw
  // The keys asked for: the first ones held in place, since a load makes thousands of readers
  // and most records have few fields.
  bool IsKnown(std::string_view key) const;
  std::array<std::string_view, 12> _firstKnown;
  std::size_t _firstKnownCount = 0;
  std::vector<std::string_view> _moreKnown;
  bool _isRequired = false;
  bool _isNotesAllowed = false;
};

}  // namespace eng
