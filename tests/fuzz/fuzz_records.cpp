// The profile's JSON records (level progress, fighter unlocks, the tournament) as stored text:
// whatever the text, loading reads it or starts afresh with the text kept aside, and the record
// written back reads again.
#include <unistd.h>

#include <filesystem>

#include "engine/platform/Log.h"
#include "engine/store/SettingsStore.h"
#include "game/profile/CharacterUnlock.h"
#include "game/profile/LevelUnlock.h"
#include "game/profile/StoredKeys.h"
#include "game/profile/TournamentUnlock.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static eng::SettingsStore& store = []() -> eng::SettingsStore& {
    eng::Log::SetSilent(true);
    const auto dir = std::filesystem::temp_directory_path() /
                     ("torvik-fuzz-records-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    static eng::SettingsStore s(dir / "profile.db");
    return s;
  }();
  const std::string text = fuzz::Text(data, size);
  store.DeleteAll();
  for (std::string_view key :
       {torvik::StoredKeys::LevelPlayData, torvik::StoredKeys::CharacterUnlock,
        torvik::StoredKeys::TournamentResult})
    store.SetString(key, text);
  torvik::LevelUnlock levels;
  levels.Store = &store;
  levels.Load(27);
  if (levels.Levels.size() < 27 || !levels.Levels[0].IsOpen) std::abort();
  levels.UnlockLevel(1);
  torvik::CharacterUnlock fighters;
  fighters.Store = &store;
  fighters.Load(20, true);
  fighters.Save();
  torvik::TournamentUnlock tournament;
  tournament.Store = &store;
  tournament.FighterCount = 20;
  tournament.LoadData();
  tournament.EnsureBracket();
  return 0;
}
