#pragma once
// The saved story-level records, one per level of the campaign, under "LevelPlayData" as
// {"Items":[{"IsOpen":true,"NumStar":1},...]}. Level 0 is always open.
#include <string>
#include <vector>

namespace eng {
class SettingsStore;
}

namespace torvik {

struct LevelPlayDataItem {
  bool IsOpen = false;
  int NumStar = 0;  // the level map gives an open level at least one

  bool operator==(const LevelPlayDataItem&) const = default;
};

class LevelUnlock {
 public:
  std::vector<LevelPlayDataItem> Levels;
  eng::SettingsStore* Store = nullptr;  // null keeps the records in memory only

  // Reads the records (absent or unreadable: a fresh list), pads with closed levels up to
  // `numLevel` (a longer stored list keeps its extra entries) and opens level 0. Writes nothing.
  void Load(int numLevel);
  // Opens a closed level, writes the records, reports "UnlockLevel" and recomputes the profile's
  // MaxLevel; false (nothing changes) outside the list or when already open.
  bool UnlockLevel(int levelIndex);
  bool IsOpen(int levelIndex) const;
  void SaveLevelPlayInfor();

 private:
  // The stored text as last read or written: a different one found at the next write came from
  // elsewhere and is checked (and kept aside when unreadable) before it is replaced.
  std::string _lastText;
};

}  // namespace torvik
