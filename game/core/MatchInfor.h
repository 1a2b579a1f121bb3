#pragma once
// One bout of a tournament bracket as the tournament record stores it.

namespace torvik {

struct MatchInfor {
  int CharacterWin = 0;  // fighter-catalogue index of the winner, or of the fighter in the slot
  int CharacterWinIndex = 0;  // 0 or 1: which side won

  bool operator==(const MatchInfor&) const = default;
};

}  // namespace torvik
