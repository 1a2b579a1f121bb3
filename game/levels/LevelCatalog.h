#pragma once
// All story levels, the enemy pacing table and the background list, read from data/ and checked
// once at start-up: a level naming an enemy kind, boss kind or background that does not exist is
// refused here, with the file, the JSON path and the bad value, rather than when it would spawn.
#include <string>
#include <vector>

#include "game/core/BackgroundInfor.h"
#include "game/core/EnemyLevel.h"
#include "game/core/LevelInfor.h"

namespace torvik {

// The play area the trap check measures against: the strip between BottomY and TopY, as wide as
// the map radius of a normal level or of a big-boss level.
struct LevelPlayArea {
  float NormalMapRadius = 14;
  float BigBossMapRadius = 9;
  float TopY = 1;
  float BottomY = -1;
};

class LevelCatalog {
 public:
  static constexpr int kLevelCount = 27;

  // Reads <dataDir>/backgrounds/backgrounds.json, <dataDir>/levels/enemy_levels.json and
  // <dataDir>/levels/level_01.json .. level_27.json. Every file is read even after a fault, so
  // one run lists every problem. True when nothing was refused; warnings do not fail it.
  bool Load(const std::string& dataDir, const LevelPlayArea& area = {});

  // Levels by story index (always kLevelCount after Load); a refused level stays a default
  // record and IsLevelUsable says so.
  const std::vector<LevelInfor>& Levels() const { return _levels; }
  bool IsLevelUsable(int index) const;
  const std::vector<EnemyLevel>& EnemyLevels() const { return _enemyLevels; }
  const std::vector<BackgroundInfor>& Backgrounds() const { return _backgrounds; }
  const std::vector<std::string>& Errors() const { return _errors; }
  const std::vector<std::string>& Warnings() const { return _warnings; }

  // Enemies a level brings for its progress bar: every wave entry, every member of the sitting
  // groups and both walkers of every side pair. The big boss is not counted.
  static int TotalEnemies(const LevelInfor& level);

  // "level_01.json" for index 0.
  static std::string LevelFileName(int index);

  // The parsers behind Load, usable on text in memory. `source` starts every message. Errors
  // and warnings are appended and also logged; the result is true when no error was added.
  // A level is checked against `backgroundCount` backgrounds and the play area. Falling fire that
  // does not point down is reported and replaced by (0, -1, 0).
  static bool ParseLevel(const std::string& text, const std::string& source, int backgroundCount,
                         const LevelPlayArea& area, LevelInfor& out,
                         std::vector<std::string>& errors, std::vector<std::string>& warnings);
  static bool ParseEnemyLevels(const std::string& text, const std::string& source,
                               std::vector<EnemyLevel>& out, std::vector<std::string>& errors,
                               std::vector<std::string>& warnings);
  static bool ParseBackgrounds(const std::string& text, const std::string& source,
                               std::vector<BackgroundInfor>& out, std::vector<std::string>& errors);

 private:
  std::vector<LevelInfor> _levels;
  std::vector<bool> _isUsable;
  std::vector<EnemyLevel> _enemyLevels;
  std::vector<BackgroundInfor> _backgrounds;
  std::vector<std::string> _errors;
  std::vector<std::string> _warnings;
};

}  // namespace torvik
