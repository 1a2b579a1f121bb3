#pragma once
// The prizes of the lucky spin, one per wheel segment in segment order. A spin draws an integer
// in [0, TotalWeight) and walks the weights; the table's weights add up to exactly TotalWeight.
// `Speed` (degrees a second) and `FreeSpinSeconds` are the wheel's tuning.
#include <vector>

#include "game/core/Enums.h"

namespace torvik {

struct CasinoRewardConfig {
  CasinoRewardConfig() = default;
  CasinoRewardConfig(torvik::RewardType rewardType, int rewardValue, int randomValue)
      : RandomValue(randomValue), RewardValue(rewardValue), RewardType(rewardType) {}

  int RandomValue = 0;  // weight out of TotalWeight
  // The amount, or for a fighter prize the fighter's catalogue index.
  int RewardValue = 0;
  torvik::RewardType RewardType = torvik::RewardType::GOLD;

  bool operator==(const CasinoRewardConfig&) const = default;
};

struct CasinoRewardConfigs {
  static constexpr int TotalWeight = 100000;

  std::vector<CasinoRewardConfig> List1;
  float Speed = 1100;
  int FreeSpinSeconds = 4 * 60 * 60;

  // The segment a draw in [0, TotalWeight) lands on; draws beyond the weights' sum give the
  // last segment, an empty table segment 0.
  int SegmentOf(int draw) const;

  bool operator==(const CasinoRewardConfigs&) const = default;
};

}  // namespace torvik
