#include "game/profile/TournamentUnlock.h"

#include "engine/platform/Random.h"
#include "game/profile/StoredJson.h"

namespace torvik {

std::vector<MatchInfor>& TournamentUnlock::Round(int index) {
  std::vector<MatchInfor>* rounds[] = {&Round1, &Round2, &Round3, &Round4, &Round5};
  return *rounds[index];
}

const std::vector<MatchInfor>& TournamentUnlock::Round(int index) const {
  return const_cast<TournamentUnlock*>(this)->Round(index);
}

namespace {
const char* RoundName(int r) {
  static const char* names[] = {"Round1", "Round2", "Round3", "Round4", "Round5"};
  return names[r];
}
bool IsFighter(int index, int count) { return index >= 0 && index < count; }
}  // namespace

void TournamentUnlock::LoadData() {
  TournamentUnlock loaded;
  const bool isRead = StoredJson::Read(Store, Key, [&](const nlohmann::json& value) {
    if (!value.is_object()) return false;
    loaded.CurRound = FieldOr(value, "CurRound", 0);
    loaded.IsStarted = FieldOr(value, "IsStarted", false);
    loaded.CurPlayerIndex = FieldOr(value, "CurPlayerIndex", 0);
    if (loaded.CurRound < 0 || loaded.CurRound > QuitRound ||
        !IsFighter(loaded.CurPlayerIndex, FighterCount))
      return false;
    for (int r = 0; r < RoundCount; ++r) {
      auto it = value.find(RoundName(r));
      if (it == value.end() || !it->is_array() || static_cast<int>(it->size()) != RoundSizes[r])
        return false;
      for (const auto& m : *it) {
        if (!m.is_object()) return false;
        MatchInfor match{FieldOr(m, "CharacterWin", 0), FieldOr(m, "CharacterWinIndex", 0)};
        if (!IsFighter(match.CharacterWin, FighterCount) || match.CharacterWinIndex < 0 ||
            match.CharacterWinIndex > 1)
          return false;
        loaded.Round(r).push_back(match);
      }
    }
    return true;
  });
  if (!isRead) {
    // A fresh tournament: the bracket is drawn when first looked at, not here, so that loading
    // a profile draws nothing and a seeded fight plays the same whatever the save holds.
    CurRound = 0;
    IsStarted = false;
    CurPlayerIndex = 0;
    for (int r = 0; r < RoundCount; ++r) Round(r).clear();
    _isBracketPending = true;
    return;
  }
  _isBracketPending = false;
  // Key and CurPlayerSkin stay as they are: the key is ours, the skin is only ever written.
  CurRound = loaded.CurRound;
  IsStarted = loaded.IsStarted;
  CurPlayerIndex = loaded.CurPlayerIndex;
  for (int r = 0; r < RoundCount; ++r) Round(r) = std::move(loaded.Round(r));
}

void TournamentUnlock::EnsureBracket() {
  // The rounds only: what was set on the pending tournament (the entering fighter) stays.
  if (_isBracketPending) DrawBracket();
}

void TournamentUnlock::SaveData() {
  EnsureBracket();
  nlohmann::ordered_json value{{"Key", Key},
                               {"CurRound", CurRound},
                               {"CurPlayerIndex", CurPlayerIndex},
                               {"CurPlayerSkin", CurPlayerSkin},
                               {"IsStarted", IsStarted}};
  for (int r = 0; r < RoundCount; ++r) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const MatchInfor& m : Round(r))
      list.push_back(
          {{"CharacterWin", m.CharacterWin}, {"CharacterWinIndex", m.CharacterWinIndex}});
    value[RoundName(r)] = std::move(list);
  }
  StoredJson::Write(Store, Key, value);
}

void TournamentUnlock::CreateNewData() {
  CurRound = 0;
  DrawBracket();
}

void TournamentUnlock::DrawBracket() {
  _isBracketPending = false;
  eng::Random& random = eng::Random::Global();
  std::vector<int> pool;
  for (int i = 0; i < FighterCount; ++i) pool.push_back(i);
  for (int r = 0; r < RoundCount; ++r) Round(r).clear();
  for (int i = 0; i < RoundSizes[0]; ++i) {
    int fighter = 0;
    // The catalogue is checked to hold sixteen; a shorter one repeats fighter 0 rather than fail.
    if (!pool.empty()) {
      const int k = random.Range(0, static_cast<int>(pool.size()));
      fighter = pool[static_cast<std::size_t>(k)];
      pool.erase(pool.begin() + k);
    }
    Round1.push_back({fighter, 0});
  }
  // Every match but the player's is decided now; the player's slot starts out holding the
  // opponent and is corrected as results come in.
  for (int r = 1; r < RoundCount - 1; ++r) {
    const auto& previous = Round(r - 1);
    for (std::size_t i = 0; i < previous.size(); i += 2) {
      const int b = random.Range(0, 2);
      const bool isFirst = b == 0 && i != 0;
      Round(r).push_back({previous[isFirst ? i : i + 1].CharacterWin, i == 0 ? 1 : b});
    }
  }
  Round5.push_back({Round4[1].CharacterWin, 1});
}

void TournamentUnlock::UpdateFinish() {
  EnsureBracket();
  for (int r = 1; r < RoundCount; ++r) {
    const auto& previous = Round(r - 1);
    auto& round = Round(r);
    if (round.empty() || previous.size() < 2) continue;
    round[0].CharacterWin = previous[round[0].CharacterWinIndex == 0 ? 0 : 1].CharacterWin;
  }
}

int TournamentUnlock::GetTargetSkinName() {
  EnsureBracket();
  // Bouts 0 to 3 are fought in the lists of 16, 8, 4 and 2; the last list is the champion.
  if (CurRound < 0 || CurRound >= RoundCount - 1) return -1;
  const auto& round = Round(CurRound);
  return round.size() > 1 ? round[1].CharacterWin : -1;
}

bool TournamentUnlock::Join(int fighter) {
  EnsureBracket();
  if (CurRound != 0 || Round1.empty() || fighter < 0 ||
      (FighterCount > 0 && fighter >= FighterCount))
    return false;
  CurPlayerIndex = CurPlayerSkin = fighter;
  Round1[0].CharacterWin = fighter;
  IsStarted = true;
  UpdateFinish();
  SaveData();
  return true;
}

}  // namespace torvik
