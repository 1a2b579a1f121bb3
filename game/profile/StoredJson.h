#pragma once
// Reading and writing the profile's JSON records, each stored as text under one key. A value
// that does not parse, or has the wrong shape, reads as absent; before anything replaces it the
// raw text is copied to key + ".corrupt" and logged, so a damaged save is never silently lost.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/store/SettingsStore.h"

namespace torvik {

class StoredJson {
 public:
  // Builds the record from the parsed text; throwing (a wrong type, a bad value) or answering
  // false marks the value unreadable.
  using Reader = std::function<bool(const nlohmann::json& value)>;

  // Where an unreadable value of `key` is kept: the store's one side key for it.
  static std::string CorruptKey(std::string_view key) { return eng::SettingsStore::AsideKey(key); }

  // True when the key holds a readable value (and `read` took it); false when it is absent or
  // empty (nothing kept) or unreadable (kept aside). Without a store everything is absent.
  static bool Read(eng::SettingsStore* store, std::string_view key, const Reader& read);
  // Compact text, fields in the order given.
  static void Write(eng::SettingsStore* store, std::string_view key,
                    const nlohmann::ordered_json& value);
  // Copies the text to the side key and logs why; keeps the first copy when one is already there
  // and differs (the older damage is the one a rescue would want).
  static void KeepAside(eng::SettingsStore& store, std::string_view key, std::string_view text,
                        std::string_view why);
};

// {"Items":[...]}: the wrapper every stored list is written in.
class JsonHelper {
 public:
  template <class T, class ItemReader>
  static bool FromJson(const nlohmann::json& value, std::vector<T>& list, ItemReader readItem) {
    if (!value.is_object() || !value.contains("Items") || !value["Items"].is_array()) return false;
    std::vector<T> items;
    for (const auto& item : value["Items"]) {
      if (!item.is_object()) return false;
      items.push_back(readItem(item));
    }
    list = std::move(items);
    return true;
  }
  template <class T, class ItemWriter>
  static nlohmann::ordered_json ToJson(const std::vector<T>& list, ItemWriter writeItem) {
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const T& item : list) items.push_back(writeItem(item));
    return nlohmann::ordered_json{{"Items", std::move(items)}};
  }
};

// A field of a stored record: missing reads as `fallback`; a value of another type throws, which
// makes the whole record unreadable rather than half-read.
template <class T>
T FieldOr(const nlohmann::json& object, const char* name, T fallback) {
  auto it = object.find(name);
  if (it == object.end()) return fallback;
  if constexpr (std::is_same_v<T, bool>) {
    if (!it->is_boolean()) throw std::invalid_argument(std::string(name) + " is not a boolean");
  } else if constexpr (std::is_integral_v<T>) {
    if (!it->is_number_integer())
      throw std::invalid_argument(std::string(name) + " is not an integer");
  }
  return it->template get<T>();
}

}  // namespace torvik
