#pragma once
// The days of the daily reward, in cycle order: each day pays coins, diamonds or a fighter, and
// the cycle starts over after its last day. `CountDownSeconds` is the wait between two claims.
#include <vector>

#include "game/core/Enums.h"

namespace torvik {

struct DailyInforItem {
  DailyType Type = DailyType::COIN;
  // The amount, or for a fighter day the fighter's catalogue index.
  int Reward = 0;

  bool operator==(const DailyInforItem&) const = default;
};

struct DailyInfor {
  std::vector<DailyInforItem> Items;
  int CountDownSeconds = 24 * 60 * 60;

  bool operator==(const DailyInfor&) const = default;
};

}  // namespace torvik
