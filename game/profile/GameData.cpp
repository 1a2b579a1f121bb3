#include "game/profile/GameData.h"

#include "engine/store/SettingsStore.h"
#include "game/profile/StoredKeys.h"

namespace torvik {

namespace {
eng::SettingsStore* ProfileStore() {
  return GameData::Instance ? GameData::Instance->Store : nullptr;
}
}  // namespace

void GameData::SetTotalCoin(int value) {
  totalCoin = value;
  if (auto* store = ProfileStore()) store->SetInt(StoredKeys::TotalCoin, value);
  if (OnTotalCoinChanged) OnTotalCoinChanged(value);
}

void GameData::SetTotalDiamond(int value) {
  totalDiamond = value;
  if (auto* store = ProfileStore()) store->SetInt(StoredKeys::TotalDiamond, value);
  if (OnTotalDiamondChanged) OnTotalDiamondChanged(value);
}

void GameData::SetCurPlayerIndex(int value) {
  _curPlayerIndex = value;
  if (Store) Store->SetInt(StoredKeys::CurPlayerIndex, value);
}

void GameData::CalculatorMaxLevel() {
  int count = 0;
  if (Instance)
    for (const LevelPlayDataItem& level : Instance->LevelUnlock.Levels) {
      if (!level.IsOpen) break;
      ++count;
    }
  MaxLevel = count;
}

bool GameData::UpdateEnemyInfor() {
  if (!CharacterInfors || !EnemyInfors) return false;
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
  totalCoin = Store ? Store->GetInt(StoredKeys::TotalCoin, 0) : 0;
  totalDiamond = Store ? Store->GetInt(StoredKeys::TotalDiamond, 0) : 0;
  CalculatorMaxLevel();
}

void GameData::OnDestroyed() {
  if (Instance == this) Instance = nullptr;
}

}  // namespace torvik
