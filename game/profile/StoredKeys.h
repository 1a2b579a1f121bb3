#pragma once
// Every key the game keeps in the settings store, with its type and the value an absent key
// reads as. The names and types are the saved format: changing one loses players' progress.
#include <array>
#include <string_view>

#include "engine/store/SettingsStore.h"

namespace torvik {

struct StoredKey {
  std::string_view Name;
  eng::SettingsStore::ValueType Type;
  // Booleans are stored as ints, 1 true and 0 false.
  bool IsBool = false;
  // The value an absent key reads as (ints and booleans in IntDefault, floats in FloatDefault,
  // strings in StringDefault; a string default of "today"/"now" is the clock's text of the moment).
  int IntDefault = 0;
  float FloatDefault = 0;
  std::string_view StringDefault = {};
  // A suffix appended to the name of a countdown object, not a whole key.
  bool IsSuffix = false;
};

class StoredKeys {
 public:
  static constexpr std::string_view TotalCoin = "TotalCoin";
  static constexpr std::string_view TotalDiamond = "TotalDiamond";
  static constexpr std::string_view CurPlayerIndex = "CurPlayerIndex1";
  static constexpr std::string_view LevelPlayData = "LevelPlayData";
  static constexpr std::string_view CharacterUnlock = "CharacterUnlock";
  static constexpr std::string_view TournamentResult = "TournamentResult";

  static const std::array<StoredKey, 26>& All();
  // The entry for a name; null when the game does not use it.
  static const StoredKey* Find(std::string_view name);
};

}  // namespace torvik
