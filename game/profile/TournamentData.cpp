/*
 * Picks a round's row with the index clamped: of five rows, round 7 reads row 4.
 */
#include "game/profile/TournamentData.h"

#include <algorithm>

namespace torvik {

const TournamentRownData* TournamentData::RowForRound(int round) const {
  if (Rows.empty()) return nullptr;
  int last = static_cast<int>(Rows.size()) - 1;
  return &Rows[static_cast<std::size_t>(std::clamp(round, 0, last))];
}

}  // namespace torvik
