/*
 * Keeps the open flag and stars of each story level and mirrors them in one stored JSON record.
 * Load fills and pads the list, UnlockLevel changes it, and SaveLevelPlayInfor writes it back
 * whole. Before writing, the save compares the stored text with the one it last saw, so a damaged
 * value put there in the meantime is not overwritten without a copy.
 */
#include "game/profile/LevelUnlock.h"

#include "engine/store/SettingsStore.h"
#include "game/core/GameController.h"
#include "game/profile/GameData.h"
#include "game/profile/StoredJson.h"
#include "game/profile/StoredKeys.h"

namespace torvik {

namespace {
bool ReadLevels(const nlohmann::json& value, std::vector<LevelPlayDataItem>& levels) {
  return JsonHelper::FromJson(value, levels, [](const nlohmann::json& item) {
    return LevelPlayDataItem{FieldOr(item, "IsOpen", false), FieldOr(item, "NumStar", 0)};
  });
}
}  // namespace

void LevelUnlock::Load(int numLevel) {
  Levels.clear();
  StoredJson::Read(Store, StoredKeys::LevelPlayData,
                   [this](const nlohmann::json& value) { return ReadLevels(value, Levels); });
  // Remembered even when the text was unreadable: Read has already kept that one aside, so the
  // first save need not check it again.
  if (Store) _lastText = Store->GetString(StoredKeys::LevelPlayData);
  while (static_cast<int>(Levels.size()) < numLevel) Levels.push_back({});
  if (!Levels.empty()) Levels[0].IsOpen = true;
}

bool LevelUnlock::IsOpen(int levelIndex) const {
  return levelIndex >= 0 && levelIndex < static_cast<int>(Levels.size()) &&
         Levels[static_cast<std::size_t>(levelIndex)].IsOpen;
}

bool LevelUnlock::UnlockLevel(int levelIndex) {
  if (levelIndex < 0 || levelIndex >= static_cast<int>(Levels.size())) return false;
  LevelPlayDataItem& level = Levels[static_cast<std::size_t>(levelIndex)];
  if (level.IsOpen) return false;
  level.IsOpen = true;
  if (auto* gc = GameController::Instance; gc && gc->Seams.TrackEvent)
    gc->Seams.TrackEvent("UnlockLevel", "Unlock", std::to_string(levelIndex));
  SaveLevelPlayInfor();
  // Runs after the flag is set, since it recounts the open run: opening level 2 when 0, 1 and 3
  // are open lifts MaxLevel from 2 to 4.
  GameData::CalculatorMaxLevel();
  return true;
}

void LevelUnlock::SaveLevelPlayInfor() {
  if (!Store) return;
  const std::string stored = Store->GetString(StoredKeys::LevelPlayData);
  // Empty or unchanged text needs no check. Changed text is parsed only to judge whether it is
  // readable; the levels in memory replace it either way.
  if (!stored.empty() && stored != _lastText) {
    std::vector<LevelPlayDataItem> ignored;
    auto value = nlohmann::json::parse(stored, nullptr, false);
    bool isReadable = false;
    // ReadLevels throws when a field has the wrong type, which leaves isReadable false, just like
    // a wrong shape.
    try {
      isReadable = !value.is_discarded() && ReadLevels(value, ignored);
    } catch (const std::exception&) {
    }
    if (!isReadable)
      StoredJson::KeepAside(*Store, StoredKeys::LevelPlayData, stored, "replaced while loaded");
  }
  StoredJson::Write(Store, StoredKeys::LevelPlayData,
                    JsonHelper::ToJson(Levels, [](const LevelPlayDataItem& l) {
                      return nlohmann::ordered_json{{"IsOpen", l.IsOpen}, {"NumStar", l.NumStar}};
                    }));
  _lastText = Store->GetString(StoredKeys::LevelPlayData);
}

}  // namespace torvik
