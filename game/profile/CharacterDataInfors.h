#pragma once
// A list of fighter definitions: the playable catalogue (the list index is the fighter index
// used by unlock records, the current fighter, brackets and prizes) or the enemy looks.
#include <vector>

#include "game/core/CharacterInfor.h"

namespace torvik {

struct CharacterDataInfors {
  std::vector<CharacterInfor> Items;

  bool operator==(const CharacterDataInfors&) const = default;
};

// A stored fighter index checked against the catalogue: out of range (a catalogue that shrank,
// a damaged store) gives fighter 0, which is always open.
int ClampFighterIndex(int index, const CharacterDataInfors& catalogue);

// The enemy looks: skins 21 to 29, each wearing the six numbered body parts of its skin and
// fighting with copies of the basic attacks of fighter (skin - 20), that is fighters 1 to 9.
// Everything else keeps its default. Answers false and leaves `enemyInfors` empty when the
// catalogue has no fighter 9.
bool UpdateEnemyInfor(const CharacterDataInfors& characterInfors, CharacterDataInfors& enemyInfors);

inline constexpr int kFirstEnemySkin = 21;
inline constexpr int kEnemyLookCount = 9;

}  // namespace torvik
