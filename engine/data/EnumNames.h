#pragma once
// The names of an enumeration's values, written once as a table: value to name for traces and
// messages, name to value for data files that spell a value out. A value missing from the table
// shows as the fallback text instead of reading past the end of a list.
//   constexpr auto kDropNames = MakeEnumNames<DropItemType>({{DropItemType::Coin, "Coin"}, ...});
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

template <typename E>
struct EnumName {
  E Value;
  std::string_view Name;
};

template <typename E, std::size_t N>
class EnumNames {
 public:
  constexpr explicit EnumNames(const std::array<EnumName<E>, N>& entries) : _entries(entries) {}

  constexpr std::string_view Name(E value, std::string_view fallback = "?") const {
    for (const EnumName<E>& e : _entries)
      if (e.Value == value) return e.Name;
    return fallback;
  }
  // The value spelt `name`; empty when no value has that name (Known() lists the names).
  constexpr std::optional<E> Find(std::string_view name) const {
    for (const EnumName<E>& e : _entries)
      if (e.Name == name) return e.Value;
    return std::nullopt;
  }
  // "a, b, c": the names in table order, for a message about an unknown name.
  std::string Known() const {
    std::string out;
    for (const EnumName<E>& e : _entries) {
      if (!out.empty()) out += ", ";
      out += e.Name;
    }
    return out;
  }
  // True when the table names each of the values 0 .. count-1 exactly once, in order; a
  // static_assert on it keeps the table in step with an enumeration that has a count.
  constexpr bool IsDense(int count) const {
    if (static_cast<int>(N) != count) return false;
    for (std::size_t i = 0; i < N; ++i)
      if (static_cast<int>(_entries[i].Value) != static_cast<int>(i)) return false;
    return true;
  }
  constexpr const std::array<EnumName<E>, N>& Entries() const { return _entries; }

 private:
  std::array<EnumName<E>, N> _entries;
};

template <typename E, std::size_t N>
constexpr EnumNames<E, N> MakeEnumNames(const EnumName<E> (&entries)[N]) {
  std::array<EnumName<E>, N> list{};
  for (std::size_t i = 0; i < N; ++i) list[i] = entries[i];
  return EnumNames<E, N>(list);
}

}  // namespace eng
