#pragma once
// Reads and checks the catalogue files (JSON). A file that does not parse, has a misspelt or
// missing field, or a value the game cannot use is refused whole with a message
// "file: /json/pointer: what is wrong", so content mistakes show up at start-up rather than in
// the middle of a fight.
//
// Shapes, with the field names of the stored records:
//   fighters.json, enemies.json  {"Items": [CharacterInfor...]}
//   ultimates.json               {"Ultimates": [UltimateDataItem...]}, Offset as {"x","y","z"}
//   tournament.json              {"Rows": [TournamentRownData...]}
//   daily.json                   {"CountDownSeconds", "Items": [DailyInforItem...]}
//   spin.json                    {"Speed", "FreeSpinSeconds", "List1": [CasinoRewardConfig...]}
// Enumerations are stored as their numbers. Fields with a default in the record may be left out;
// every other field must be present, and unknown keys are refused.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/profile/Catalog.h"

namespace torvik {

template <class T>
struct CatalogResult {
  std::optional<T> Value;  // empty when refused
  std::string Error;       // "file: /json/pointer: what is wrong"
  bool IsOk() const { return Value.has_value(); }
};

class CatalogLoader {
 public:
  // The first tournament round draws sixteen distinct fighters.
  static constexpr int MinFighters = 16;
  // Story levels are numbered 1..27 where fighters name them.
  static constexpr int MaxLevelUnlock = 27;

  static CatalogResult<CharacterDataInfors> ParseCharacterInfors(std::string_view text,
                                                                 std::string_view source);
  static CatalogResult<CharacterDataInfors> ParseEnemyInfors(std::string_view text,
                                                             std::string_view source);
  static CatalogResult<UltimateData> ParseUltimateData(std::string_view text,
                                                       std::string_view source);
  static CatalogResult<TournamentData> ParseTournamentData(std::string_view text,
                                                           std::string_view source);

  // Prizes that name a fighter must name one of the first `fighterCount`; the spin's weights
  // must add up to CasinoRewardConfigs::TotalWeight.
  static CatalogResult<DailyInfor> ParseDailyInfor(std::string_view text, std::string_view source,
                                                   int fighterCount);
  static CatalogResult<CasinoRewardConfigs> ParseCasinoRewardConfigs(std::string_view text,
                                                                     std::string_view source,
                                                                     int fighterCount);

  // fighters.json, enemies.json, ultimates.json, tournament.json, daily.json and spin.json from
  // `directory`, each
  // checked alone and then against each other.
  static CatalogResult<Catalog> LoadDirectory(const std::filesystem::path& directory);
  // The default catalogue directory of this build.
  static std::filesystem::path DefaultDirectory();

  // Every UltimateType of `infors` names an entry of `ultimates`; the message (empty when all
  // do) points into the fighter file.
  static std::string CheckUltimateTypes(const CharacterDataInfors& infors, std::string_view source,
                                        const UltimateData& ultimates,
                                        std::string_view ultimatesSource);

  // Every animation the catalogue plays (basic attacks, ultimates) is one of `animationNames`,
  // the animations a fighter skeleton has. One message per missing name; empty when none.
  static std::vector<std::string> CheckAnimationNames(
      const Catalog& catalog, const std::vector<std::string>& animationNames);

  // The list as a file of the shape above, so that tools can write back what a rule built.
  static std::string ToJsonText(const CharacterDataInfors& infors);
};

}  // namespace torvik
