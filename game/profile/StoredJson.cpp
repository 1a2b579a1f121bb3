/*
 * Moves JSON records between the settings store and their readers, and keeps a copy of text that
 * cannot be read. Read leaves the damaged value under its own key; a later Write replaces it. A
 * null store makes Read answer false and Write do nothing.
 */
#include "game/profile/StoredJson.h"

#include <exception>

#include "engine/platform/Log.h"
#include "engine/store/SettingsStore.h"

namespace torvik {

bool StoredJson::Read(eng::SettingsStore* store, std::string_view key, const Reader& read) {
  if (!store) return false;
  const std::string text = store->GetString(key);
  if (text.empty()) return false;
  std::string why;
  // With exceptions turned off, a syntax error yields a discarded value, so the try block below
  // only has to cover the reader.
  nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
  if (value.is_discarded()) {
    why = "it is not JSON";
  } else {
    try {
      if (read(value)) return true;
      why = "it does not have the shape of the record";
    } catch (const std::exception& e) {
      why = e.what();
    }
  }
  KeepAside(*store, key, text, why);
  return false;
}

void StoredJson::Write(eng::SettingsStore* store, std::string_view key,
                       const nlohmann::ordered_json& value) {
  if (store) store->SetString(key, value.dump());
}

void StoredJson::KeepAside(eng::SettingsStore& store, std::string_view key, std::string_view text,
                           std::string_view why) {
  const std::string aside = CorruptKey(key);
  // Checked before the write, because afterwards the key would exist in both cases and the log
  // could not tell them apart.
  const bool isKept = store.HasKey(aside);
  if (!isKept) store.SetString(aside, text);
  eng::Log::Warn(std::string(key) + ": the stored record is unreadable (" + std::string(why) +
                 "); " + (isKept ? "an earlier one is already kept under " : "kept under ") +
                 aside + " and started afresh");
}

}  // namespace torvik
