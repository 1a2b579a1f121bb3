#pragma once
// Everything the game reads from data/catalog: the playable fighters, the enemy looks, the
// ultimates, the tournament rows, the daily reward's days and the lucky spin's prizes, each with
// the file it came from (for messages).
#include <string>

#include "game/profile/CasinoRewardConfigs.h"
#include "game/profile/CharacterDataInfors.h"
#include "game/profile/DailyInfor.h"
#include "game/profile/TournamentData.h"
#include "game/skills/UltimateData.h"

namespace torvik {

struct Catalog {
  CharacterDataInfors CharacterInfors;
  CharacterDataInfors EnemyInfors;
  torvik::UltimateData UltimateData;
  torvik::TournamentData TournamentData;
  torvik::DailyInfor DailyInfor;
  torvik::CasinoRewardConfigs CasinoRewardConfigs;

  std::string CharacterInforsSource;
  std::string EnemyInforsSource;
  std::string UltimateDataSource;
  std::string TournamentDataSource;
  std::string DailyInforSource;
  std::string CasinoRewardConfigsSource;
};

}  // namespace torvik
