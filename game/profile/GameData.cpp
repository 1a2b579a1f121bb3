/*
 * Ties the player's records together and keeps the balances within their range. OnCreated hands
 * the store to each record, loads it and then computes MaxLevel, so the store and catalogue
 * pointers must be set before it runs. The balances are static and find the store through
 * Instance; with no instance or no store they change in memory only. Each balance change goes
 * through its setter, which clamps, stores and then notifies.
 */
#include "game/profile/GameData.h"

#include <algorithm>
#include <string>

#include "engine/store/SettingsStore.h"
#include "game/profile/StoredJson.h"
#include "game/profile/StoredKeys.h"

namespace torvik {

namespace {
eng::SettingsStore* ProfileStore() {
  return GameData::Instance ? GameData::Instance->Store : nullptr;
}
}  // namespace

int GameData::SaturatedBalance(long long balance, long long amount) {
  // The sum is made in 64 bits, so two int values cannot overflow it: 9,999,990 + 20 gives
  // 9,999,999, and 50 - 80 gives 0.
  return static_cast<int>(std::clamp(balance + amount, 0LL, static_cast<long long>(MaxBalance)));
}

void GameData::SetTotalCoin(int value) {
  value = SaturatedBalance(value, 0);
  totalCoin = value;
  if (auto* store = ProfileStore()) store->SetInt(StoredKeys::TotalCoin, value);
  if (OnTotalCoinChanged) OnTotalCoinChanged(value);
}

void GameData::SetTotalDiamond(int value) {
  value = SaturatedBalance(value, 0);
  totalDiamond = value;
  if (auto* store = ProfileStore()) store->SetInt(StoredKeys::TotalDiamond, value);
  if (OnTotalDiamondChanged) OnTotalDiamondChanged(value);
}

void GameData::AddTotalCoin(int amount) { SetTotalCoin(SaturatedBalance(totalCoin, amount)); }

void GameData::AddTotalDiamond(int amount) {
  SetTotalDiamond(SaturatedBalance(totalDiamond, amount));
}

int GameData::LoadBalance(std::string_view key) {
  if (!Store) return 0;
  const int stored = Store->GetInt(key, 0);
  const int balance = SaturatedBalance(stored, 0);
  // A stored -5 is kept aside as the text "-5", and 0 is then written back, so the next load finds
  // a valid balance.
  if (balance != stored) {
    StoredJson::KeepAside(*Store, key, std::to_string(stored),
                          "a balance outside 0.." + std::to_string(MaxBalance));
    Store->SetInt(key, balance);
  }
  return balance;
}

void GameData::SetCurPlayerIndex(int value) {
  // The index is taken unchecked; FighterShop::Equip makes sure the fighter is open before it
  // calls this.
  _curPlayerIndex = value;
  if (Store) Store->SetInt(StoredKeys::CurPlayerIndex, value);
}

void GameData::CalculatorMaxLevel() {
  int count = 0;
  if (Instance)
    for (const LevelPlayDataItem& level : Instance->LevelUnlock.Levels) {
      // Counting stops at the first closed level: with levels 0, 1 and 3 open the result is 2.
      if (!level.IsOpen) break;
      ++count;
    }
  MaxLevel = count;
}

bool GameData::UpdateEnemyInfor() {
  if (!CharacterInfors || !EnemyInfors) return false;
  // The qualifier is needed because the bare name would find this member, which hides the free
  // function.
  return torvik::UpdateEnemyInfor(*CharacterInfors, *EnemyInfors);
}

void GameData::ResetStatics() {
  Instance = nullptr;
  MaxLevel = 0;
  OnTotalCoinChanged = nullptr;
  OnTotalDiamondChanged = nullptr;
  totalCoin = 0;
  totalDiamond = 0;
}

void GameData::OnCreated() {
  // Set first, since CalculatorMaxLevel at the end reaches the loaded levels through Instance.
  Instance = this;
  const int fighterCount = CharacterInfors ? static_cast<int>(CharacterInfors->Items.size()) : 0;
  LevelUnlock.Store = Store;
  LevelUnlock.Load(NumLevel);
  CharacterUnlock.Store = Store;
  CharacterUnlock.Load(fighterCount, true);
  if (!CharacterUnlock.Items.empty()) CharacterUnlock.Items[0].IsOpen = true;
  TournamentUnlock.Store = Store;
  TournamentUnlock.FighterCount = fighterCount;
  TournamentUnlock.LoadData();
  // The selection page is skipped when a tournament is resumed, so the pick follows the record.
  CurTourPlayerIndex = TournamentUnlock.CurPlayerIndex;
  // A fighter the catalogue no longer has (it shrank, or the store is damaged) falls back to
  // fighter 0, which is always open. The stored value is left for the selection page to replace.
  const int stored = Store ? Store->GetInt(StoredKeys::CurPlayerIndex, 0) : 0;
  _curPlayerIndex = CharacterInfors ? ClampFighterIndex(stored, *CharacterInfors) : 0;
  // Assigned directly rather than through the setters, so loading raises no change callbacks.
  totalCoin = LoadBalance(StoredKeys::TotalCoin);
  totalDiamond = LoadBalance(StoredKeys::TotalDiamond);
  CalculatorMaxLevel();
}

void GameData::OnDestroyed() {
  // Another profile may have taken over Instance by now, and its pointer must survive this one's
  // end.
  if (Instance == this) Instance = nullptr;
}

}  // namespace torvik
