#pragma once
// The ultimate catalogue: one entry per kind of ultimate, looked up by kind when a fighter is
// set up.
#include <vector>

#include "game/skills/UltimateDataItem.h"

namespace torvik {

struct UltimateData {
  std::vector<UltimateDataItem> Ultimates;

  // The first entry of kind `type`, or null when the catalogue has none (the fighter then has no
  // ultimate). The pointer lives as long as the catalogue is not changed.
  const UltimateDataItem* GetInforByType(EUltimate type) const;

  bool operator==(const UltimateData&) const = default;
};

}  // namespace torvik
