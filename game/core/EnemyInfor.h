#pragma once
// One entry of a wave: which enemy kind comes, after how long, whether the wave holds until the
// scene is cleared, and whether it is a boss. Entries built by code start from these defaults.
#include "game/core/Enums.h"

namespace torvik {

struct EnemyInfor {
  EType Type = EType::Enemy1;
  float Speed = 1;       // kept for the data format; nothing reads it
  int Hp = 3;            // kept for the data format; the template's HP is the one that counts
  float Delay = 0;       // seconds from the start of the entry's spawn routine to the appearance
  int PlayerIndex = -1;  // fighter look for the other modes; wave spawning draws a random look
  bool IsWait = false;   // hold the wave after this entry until no wave enemy is left
  bool IsBoss = false;
  EUltimate UltimateType = EUltimate::SurjaBlue;  // ultimate look of a boss entry

  bool operator==(const EnemyInfor&) const = default;
};

}  // namespace torvik
