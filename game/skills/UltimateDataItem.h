#pragma once
// One ultimate: the animation the fighter plays, how long it lasts and what it spawns.
#include <string>
#include <vector>

#include "game/core/Enums.h"
#include "game/skills/PrefabInfor.h"

namespace torvik {

struct UltimateDataItem {
  EUltimate Type = EUltimate::SurjaBlue;
  std::string UltimateName = "skill_01_blue";  // animation on the fighter skeleton
  std::vector<PrefabInfor> Projectiles;        // at least one; the first is the one spawned
  float UltimateDuration = 2.1f;               // s

  bool operator==(const UltimateDataItem&) const = default;
};

}  // namespace torvik
