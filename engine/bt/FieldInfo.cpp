/*
 * Gives each field type a printable name; a value outside the enum yields "?".
 */
#include "engine/bt/FieldInfo.h"

namespace eng {

const char* FieldTypeName(FieldType type) {
  switch (type) {
    case FieldType::Float:
      return "float";
    case FieldType::Int:
      return "int";
    case FieldType::Bool:
      return "bool";
    case FieldType::String:
      return "string";
  }
  return "?";
}

}  // namespace eng
