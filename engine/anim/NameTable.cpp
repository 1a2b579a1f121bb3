/*
 * Interns names by keeping one owned copy of each text and mapping a view of it to its index,
 * which serves as the id.
 */
#include "engine/anim/NameTable.h"

namespace eng {

NameTable& NameTable::Instance() {
  static NameTable table;
  return table;
}

NameTable::NameTable() {
  // Takes index 0, so ids and positions in _names agree from the start.
  _names.emplace_back();
  _ids.emplace(std::string_view(_names.back()), kNoName);
}

NameId NameTable::Intern(std::string_view name) {
  NameTable& t = Instance();
  if (auto it = t._ids.find(name); it != t._ids.end()) return it->second;
  const auto id = static_cast<NameId>(t._names.size());
  t._names.emplace_back(name);
  // The key must view the stored copy, since the caller's text may not outlive this call.
  t._ids.emplace(std::string_view(t._names.back()), id);
  return id;
}

NameId NameTable::Find(std::string_view name) {
  NameTable& t = Instance();
  auto it = t._ids.find(name);
  return it == t._ids.end() ? kNoName : it->second;
}

std::string_view NameTable::Name(NameId id) {
  NameTable& t = Instance();
  return id < t._names.size() ? std::string_view(t._names[id]) : std::string_view();
}

}  // namespace eng
