#pragma once
// The running tournament, stored whole under `Key`: the round reached, the fighter the player
// entered with, and the bracket. Round1 holds the 16 entrants (the player is entry 0); entry k of
// a later round is the winner of entries 2k and 2k+1 of the round before.
#include <array>
#include <string>
#include <vector>

#include "game/core/MatchInfor.h"

namespace eng {
class SettingsStore;
}

namespace torvik {

class TournamentUnlock {
 public:
  static constexpr int RoundCount = 5;
  static constexpr std::array<int, RoundCount> RoundSizes = {16, 8, 4, 2, 1};
  // CurRound once the player has left the tournament.
  static constexpr int QuitRound = 5;

  std::string Key = "TournamentResult";
  int CurRound = 0;
  int CurPlayerIndex = 0;
  int CurPlayerSkin = 0;  // written for the page, never read back
  bool IsStarted = false;
  std::vector<MatchInfor> Round1, Round2, Round3, Round4, Round5;

  eng::SettingsStore* Store = nullptr;  // null keeps the record in memory only
  int FighterCount = 0;                 // the catalogue size, for drawing and checking entries

  // Takes the stored record; an absent, unreadable or out-of-range one (a fighter the catalogue
  // lacks, a round outside 0..5, a bracket of the wrong size) gives a new tournament whose
  // bracket is drawn by EnsureBracket, so that loading the profile draws nothing.
  void LoadData();
  // Draws the bracket of a new tournament if it is still pending. Everything here that reads the
  // rounds calls it; a page that reads the rounds itself calls it first.
  void EnsureBracket();
  void SaveData();
  // A fresh bracket drawn with the game's generator; nothing is written.
  void CreateNewData();
  // The player's line of every later round rebuilt from the results recorded so far.
  void UpdateFinish();
  // The opponent of the current bout: entry 1 of the current round's list, the fighter the
  // bracket shows against the player; -1 once no bout is left.
  int GetTargetSkinName();
  // The player enters the current tournament with `fighter`: it takes entry 0 of the first
  // round and the record is saved. False (nothing changes) once a bout has been fought.
  bool Join(int fighter);

  std::vector<MatchInfor>& Round(int index);
  const std::vector<MatchInfor>& Round(int index) const;

 private:
  void DrawBracket();
  bool _isBracketPending = false;
};

}  // namespace torvik
