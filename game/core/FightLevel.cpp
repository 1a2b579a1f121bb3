#include "game/core/FightLevel.h"

#include <algorithm>

#include "game/fighters/Enemy.h"

namespace torvik {

void FightLevel::OnEnemyDead(Enemy& enemy) { Forget(&enemy); }

void FightLevel::Forget(const BaseCharacter* character) {
  auto it = std::find(Enemies.begin(), Enemies.end(), character);
  if (it != Enemies.end()) Enemies.erase(it);
}

}  // namespace torvik
