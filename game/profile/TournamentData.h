#pragma once
// The rows of computer-opponent behaviour, one per tournament round: row 0 is the first bout,
// later rows fight harder.
#include <vector>

#include "game/profile/TournamentRownData.h"

namespace torvik {

struct TournamentData {
  // A tournament has five rounds, each taking its own row.
  static constexpr int MinRows = 5;

  std::vector<TournamentRownData> Rows;

  // The row for `round`, clamped into the table so a stored round out of range still fights;
  // null only when the table is empty.
  const TournamentRownData* RowForRound(int round) const;

  bool operator==(const TournamentData&) const = default;
};

}  // namespace torvik
