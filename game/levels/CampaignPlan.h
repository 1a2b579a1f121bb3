#pragma once
// The story campaign summed up as a Markdown table (level, background, waves, enemy kinds,
// features, boss, enemy count), made from the level data so the written plan cannot drift.
#include <string>
#include <vector>

#include "game/core/BackgroundInfor.h"
#include "game/core/EnemyLevel.h"
#include "game/core/LevelInfor.h"

namespace torvik {

class CampaignPlan {
 public:
  // The table, one row per level in story order, ending with a newline.
  static std::string Table(const std::vector<LevelInfor>& levels,
                           const std::vector<BackgroundInfor>& backgrounds);
  // The pacing rows as a table, one per enemy kind.
  static std::string PacingTable(const std::vector<EnemyLevel>& rows);
  // What a document holds between the markers: the campaign table, a blank line, the pacing table.
  static std::string GeneratedSection(const std::vector<LevelInfor>& levels,
                                      const std::vector<BackgroundInfor>& backgrounds,
                                      const std::vector<EnemyLevel>& rows);
  // The level's switched-on features in reading words ("spike traps x4, ice floor"), "-" for none.
  static std::string Features(const LevelInfor& level);

  // The lines that fence the generated table inside a document.
  static constexpr const char* kBeginMarker = "<!-- campaign-table:begin -->";
  static constexpr const char* kEndMarker = "<!-- campaign-table:end -->";
};

}  // namespace torvik
