#pragma once
// Everything the game reads from data/catalog: the playable fighters, the enemy looks, the
// ultimates and the tournament rows, each with the file it came from (for messages).
#include <string>

#include "game/profile/CharacterDataInfors.h"
#include "game/profile/TournamentData.h"
#include "game/skills/UltimateData.h"

namespace torvik {

struct Catalog {
  CharacterDataInfors CharacterInfors;
  CharacterDataInfors EnemyInfors;
  torvik::UltimateData UltimateData;
  torvik::TournamentData TournamentData;

  std::string CharacterInforsSource;
  std::string EnemyInforsSource;
  std::string UltimateDataSource;
  std::string TournamentDataSource;
};

}  // namespace torvik
