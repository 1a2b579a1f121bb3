#pragma once
// One wave of a story level: its enemy entries in spawn order.
#include <vector>

#include "game/core/EnemyInfor.h"

namespace torvik {

struct WaveInfor {
  bool FoldOut = true;  // editor display state only
  std::vector<EnemyInfor> Enemies;

  bool operator==(const WaveInfor&) const = default;
};

}  // namespace torvik
