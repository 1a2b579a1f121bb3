/*
 * Keeps which fighters are open and how many videos were watched for each, in a list mirrored by
 * one stored JSON record. Load sizes that list, so it has to run before Unlock or IsOpen can find
 * a fighter. Save rewrites the whole list.
 */
#include "game/profile/CharacterUnlock.h"

#include "game/profile/StoredJson.h"

namespace torvik {

void CharacterUnlock::Load(int numLevel, bool isOpenFirst) {
  Items.clear();
  StoredJson::Read(Store, Key, [this](const nlohmann::json& value) {
    // FromJson assigns Items only after the last entry has been read, so a record refused halfway
    // leaves the list empty for the padding below.
    return JsonHelper::FromJson(value, Items, [](const nlohmann::json& item) {
      return CharacterUnlockInfor{FieldOr(item, "IsOpen", false), FieldOr(item, "NumWatched", 0)};
    });
  });
  while (static_cast<int>(Items.size()) < numLevel) Items.push_back({});
  if (isOpenFirst && !Items.empty()) Items[0].IsOpen = true;
}

bool CharacterUnlock::IsOpen(int index) const {
  return index >= 0 && index < static_cast<int>(Items.size()) &&
         Items[static_cast<std::size_t>(index)].IsOpen;
}

bool CharacterUnlock::Unlock(int index) {
  if (index < 0 || index >= static_cast<int>(Items.size())) return false;
  CharacterUnlockInfor& item = Items[static_cast<std::size_t>(index)];
  if (item.IsOpen) return false;
  item.IsOpen = true;
  Save();
  return true;
}

void CharacterUnlock::Save() {
  StoredJson::Write(
      Store, Key, JsonHelper::ToJson(Items, [](const CharacterUnlockInfor& c) {
        return nlohmann::ordered_json{{"IsOpen", c.IsOpen}, {"NumWatched", c.NumWatched}};
      }));
}

}  // namespace torvik
