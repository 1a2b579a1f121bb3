/*
 * Guards fighter indices against the catalogue and derives the enemy looks from it; a bad index is
 * replaced by 0, while a catalogue too short for the looks is refused.
 */
#include "game/profile/CharacterDataInfors.h"

namespace torvik {

int ClampFighterIndex(int index, const CharacterDataInfors& catalogue) {
  if (index < 0 || index >= static_cast<int>(catalogue.Items.size())) return 0;
  return index;
}

bool UpdateEnemyInfor(const CharacterDataInfors& characterInfors,
                      CharacterDataInfors& enemyInfors) {
  // Clearing comes before the size check, so a refusal leaves no stale looks behind.
  enemyInfors.Items.clear();
  // Skin 21 takes its attacks from index 1 and skin 29 from index 9, so the catalogue needs at
  // least 1 + 9 = 10 entries.
  constexpr int kFirstSource = kFirstEnemySkin - 20;
  if (static_cast<int>(characterInfors.Items.size()) < kFirstSource + kEnemyLookCount) {
    return false;
  }
  enemyInfors.Items.reserve(kEnemyLookCount);
  for (int skin = kFirstEnemySkin; skin < kFirstEnemySkin + kEnemyLookCount; ++skin) {
    const CharacterInfor& source = characterInfors.Items[static_cast<std::size_t>(skin - 20)];
    CharacterInfor look;
    look.Attackment = CharacterAttackment::FromSkin(skin);
    look.AttackInfors.reserve(source.AttackInfors.size());
    for (const AttackInfor& attack : source.AttackInfors) {
      AttackInfor copy;
      copy.Copy(attack);
      look.AttackInfors.push_back(std::move(copy));
    }
    enemyInfors.Items.push_back(std::move(look));
  }
  return true;
}

}  // namespace torvik
