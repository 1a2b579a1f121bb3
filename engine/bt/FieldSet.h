#pragma once
// What a node kind's static DeclareFields(FieldSet<T>&) fills in: the public members of T that a
// tree asset may set, each under a name. The member's initial value is the field's default.
//
//   static void DeclareFields(eng::FieldSet<PlayerDash>& fields) {
//     fields.Float("Speed", &PlayerDash::Speed);
//   }
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/bt/FieldInfo.h"

namespace eng {

template <class T>
class FieldSet {
 public:
  // `prototype` is a freshly built T, read for the defaults.
  FieldSet(std::vector<FieldInfo>& fields, const T& prototype)
      : _fields(fields), _prototype(prototype) {}

  void Float(std::string name, float T::*member) { Add(std::move(name), FieldType::Float, member); }
  void Int(std::string name, int T::*member) { Add(std::move(name), FieldType::Int, member); }
  void Bool(std::string name, bool T::*member) { Add(std::move(name), FieldType::Bool, member); }
  void String(std::string name, std::string T::*member) {
    Add(std::move(name), FieldType::String, member);
  }

 private:
  template <class V>
  void Add(std::string name, FieldType type, V T::*member) {
    for (const FieldInfo& field : _fields) {
      // Two fields under one name would make the asset's value go to whichever came first.
      if (field.Name == name) throw std::logic_error("field \"" + name + "\" declared twice");
    }
    FieldInfo info;
    info.Name = std::move(name);
    info.Type = type;
    info.Default = FieldValue(std::in_place_type<V>, _prototype.*member);
    info.Apply = [member](Node& node, const FieldValue& value) {
      static_cast<T&>(node).*member = std::get<V>(value);
    };
    _fields.push_back(std::move(info));
  }

  std::vector<FieldInfo>& _fields;
  const T& _prototype;
};

}  // namespace eng
