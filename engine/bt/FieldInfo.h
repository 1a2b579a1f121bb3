#pragma once
// A named, typed field of a node kind that a tree asset may set: its type, its default (the
// value a freshly built node has) and how to write it into a node.
#include <cstdint>
#include <functional>
#include <string>
#include <variant>

namespace eng {

class Node;

enum class FieldType : std::int32_t {
  Float = 0,
  Int = 1,
  Bool = 2,
  String = 3,
};

const char* FieldTypeName(FieldType type);

// The alternatives are in FieldType order, so value.index() is the type's number.
using FieldValue = std::variant<float, int, bool, std::string>;

struct FieldInfo {
  std::string Name;
  FieldType Type = FieldType::Float;
  FieldValue Default;
  // Writes a value of this field's type into a node of the declaring kind.
  std::function<void(Node&, const FieldValue&)> Apply;
};

}  // namespace eng
