#pragma once
// The saved fighter records, one per fighter of the catalogue, under `Key` as
// {"Items":[{"IsOpen":true,"NumWatched":0},...]}.
#include <string>
#include <vector>

namespace eng {
class SettingsStore;
}

namespace torvik {

struct CharacterUnlockInfor {
  bool IsOpen = false;
  int NumWatched = 0;  // rewarded videos watched towards opening the fighter

  bool operator==(const CharacterUnlockInfor&) const = default;
};

class CharacterUnlock {
 public:
  std::vector<CharacterUnlockInfor> Items;
  std::string Key = "CharacterUnlock";
  eng::SettingsStore* Store = nullptr;  // null keeps the records in memory only

  // Reads the records (absent or unreadable: a fresh list), pads with closed fighters up to
  // `numLevel` and, when `isOpenFirst`, opens fighter 0. Writes nothing.
  void Load(int numLevel, bool isOpenFirst);
  // Opens a closed fighter and writes the records; false outside the list or when already open.
  bool Unlock(int index);
  bool IsOpen(int index) const;
  void Save();
};

}  // namespace torvik
