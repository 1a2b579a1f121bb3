#pragma once
// The player's profile: balances, the fighter in use, which story levels and fighters are open,
// and the running tournament. Loaded from the settings store once, when the component is
// created; every change is written back at once, so there is no save step.
#include <functional>
#include <string_view>

#include "engine/scene/Component.h"
#include "game/profile/CharacterDataInfors.h"
#include "game/profile/CharacterUnlock.h"
#include "game/profile/LevelUnlock.h"
#include "game/profile/TournamentData.h"
#include "game/profile/TournamentUnlock.h"

namespace eng {
class SettingsStore;
}

namespace torvik {

struct UltimateData;

class GameData : public eng::Component {
 public:
  static inline GameData* Instance = nullptr;
  // Story levels open in an unbroken run from level 0.
  static inline int MaxLevel = 0;
  // Raised after each change of a balance, with the new value.
  static inline std::function<void(int)> OnTotalCoinChanged;
  static inline std::function<void(int)> OnTotalDiamondChanged;

  // The most a balance holds: seven digits, what the coin bar has room for. A balance saturates
  // here and at 0 instead of wrapping; spending code still checks the balance before it subtracts.
  static constexpr int MaxBalance = 9'999'999;
  static int TotalCoin() { return totalCoin; }
  static void SetTotalCoin(int value);
  static int TotalDiamond() { return totalDiamond; }
  static void SetTotalDiamond(int value);
  // Adds (or with a negative amount takes) coins, saturating in [0, MaxBalance].
  static void AddTotalCoin(int amount);
  static void AddTotalDiamond(int amount);
  // `balance` + `amount` held in [0, MaxBalance], without overflow whatever the two are.
  static int SaturatedBalance(long long balance, long long amount);

  // Set on the scene object before it is created. The catalogue decides every fighter index.
  eng::SettingsStore* Store = nullptr;  // null: a profile in memory only
  const CharacterDataInfors* CharacterInfors = nullptr;
  CharacterDataInfors* EnemyInfors = nullptr;
  const torvik::TournamentData* TournamentData = nullptr;
  const torvik::UltimateData* UltimateData = nullptr;
  int NumLevel = 0;  // the story levels of the campaign

  torvik::LevelUnlock LevelUnlock;
  torvik::CharacterUnlock CharacterUnlock;
  torvik::TournamentUnlock TournamentUnlock;
  // The fighter picked for the tournament on the selection page; follows the record on load.
  int CurTourPlayerIndex = 0;

  int CurPlayerIndex() const { return _curPlayerIndex; }
  void SetCurPlayerIndex(int value);

  static void CalculatorMaxLevel();
  void SaveLevelUnlock() { LevelUnlock.SaveLevelPlayInfor(); }
  void SaveCharacterUnlock() { CharacterUnlock.Save(); }
  // Rebuilds the enemy looks from the fighter catalogue (an authoring step); false when the
  // catalogue is too short for them.
  bool UpdateEnemyInfor();

  // Back to a fresh start, for several games in one process.
  static void ResetStatics();

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  // A stored balance outside [0, MaxBalance] was not written by this game: the raw value is
  // kept aside and the nearest valid balance is used.
  int LoadBalance(std::string_view key);

  static inline int totalCoin = 0;
  static inline int totalDiamond = 0;
  int _curPlayerIndex = 0;
};

}  // namespace torvik
