/*
 * Removes a fighter from the strip's enemies, keeping spawn order; unknown ones are ignored.
 */
#include "game/core/FightLevel.h"

#include <algorithm>

namespace torvik {

void FightLevel::Forget(const BaseCharacter* character) {
  auto it = std::find(Enemies.begin(), Enemies.end(), character);
  if (it != Enemies.end()) Enemies.erase(it);
}

}  // namespace torvik
