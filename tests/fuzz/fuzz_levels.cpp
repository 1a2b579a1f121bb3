// A story level file, the enemy level table and the background table.
#include "game/levels/LevelCatalog.h"
#include "tests/fuzz/FuzzCheck.h"

// One input is tried as three kinds of file, each parsed into an output of its own.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzz::Text(data, size);
  std::vector<std::string> errors, warnings;
  torvik::LevelInfor level;
  fuzz::ExpectLocated(
      torvik::LevelCatalog::ParseLevel(text, fuzz::kSource, 8, {}, level, errors, warnings),
      errors);
  // Cleared so that a refusal is judged by its own messages alone; warnings may pile up, since
  // nothing here checks them.
  errors.clear();
  std::vector<torvik::EnemyLevel> enemyLevels;
  fuzz::ExpectLocated(
      torvik::LevelCatalog::ParseEnemyLevels(text, fuzz::kSource, enemyLevels, errors, warnings),
      errors);
  errors.clear();
  std::vector<torvik::BackgroundInfor> backgrounds;
  fuzz::ExpectLocated(
      torvik::LevelCatalog::ParseBackgrounds(text, fuzz::kSource, backgrounds, errors), errors);
  return 0;
}
