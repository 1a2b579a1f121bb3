#pragma once
// The definition of one fighter: looks, damage, ki costs, ultimate, unlock prices and pictures.
// Catalogues hold these read-only; the player's fighter works on a private copy (`Copy`).
#include <string>
#include <vector>

#include "game/core/AttackInfor.h"
#include "game/core/CharacterAttackment.h"
#include "game/core/Enums.h"

namespace torvik {

struct CharacterInfor {
  // The combo plays this many basic attacks; a definition with fewer is refused at load.
  static constexpr int BasicAttackCount = 4;

  std::string Name;
  CharacterAttackment Attackment;
  int MaxHp = 0;
  int MaxKI = 0;
  int UltimateDam = 0;
  int Attack123Dam = 0;
  int Attack4Dam = 0;
  int KiDam = 0;
  std::vector<AttackInfor> AttackInfors;  // at least four
  bool FoldOut = true;                    // editor display state only
  int NormalSkillKi = 10;
  int UltimateKi = 50;
  int CounterPerpareKi = 20;
  int DashKi = 20;
  EUltimate UltimateType = EUltimate::SurjaBlue;
  float CoinValue = 0;  // coin price; 0 = not sold for coins
  float AdsValue = 0;   // rewarded videos that unlock it; 0 = not by videos
  int LevelUnlock = 0;  // story level to pass first (1..27); 0 = none
  // Names of pictures, drawn by the art code: the HUD face, the selection icon, the bracket
  // portrait and the small head of the level map and prizes.
  std::string IngameAvatar;
  std::string SelectAvatar;
  std::string ChampionAvatar;
  std::string HeadAvatar;
  int Index = 0;            // position in the fighter catalogue
  int AttackmentIndex = 0;  // the skin number its attachments carry

  // Takes over the combat numbers, name and indexes of `infor` and copies of its first four
  // attacks (fewer if it has fewer); looks, prices, pictures and FoldOut stay as they were.
  void Copy(const CharacterInfor& infor);

  bool operator==(const CharacterInfor&) const = default;
};

}  // namespace torvik
