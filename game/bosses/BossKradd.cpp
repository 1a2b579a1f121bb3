#include "game/bosses/BossKradd.h"

#include <algorithm>

#include "game/core/FightLevel.h"

namespace torvik {

void BossKradd::OnEnabled() {
  FighterLookBoss::OnEnabled();
  if (FightLevel* level = FightLevel::Current) {
    auto& list = level->Enemies;
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
  }
}

void BossKradd::OnDeathStarted() {
  if (FightLevel* level = FightLevel::Current) level->Forget(this);
}

void BossKradd::OnDisabled() {
  // However it leaves the strip (death, the end of the fight), it is no enemy any more.
  if (FightLevel* level = FightLevel::Current) level->Forget(this);
}

}  // namespace torvik
