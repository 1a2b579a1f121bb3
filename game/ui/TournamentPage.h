#pragma once
// The tournament's bracket of sixteen, drawn from the stored record: five columns of fighter
// heads joined by lines, the losers of decided matches greyed, the player's line marked; the
// button into the next bout (behind the two-fighter loading screen) while one is left, and a
// new tournament once this one is over.
#include "game/ui/PageBase.h"

namespace torvik {

class UiManager;

class TournamentPage : public PageBase {
 public:
  static inline bool IsNeedUpdate = false;

  explicit TournamentPage(UiManager& ui);

  eng::Button* ButtonJoinTournament = nullptr;
  eng::Button* ButtonNewTournament = nullptr;

  void Show() override;
  void ButtonBackClick() override;
  void UpdateButtonState();
  void ButtonJoinTournamenetClick();
  void ButtonNewTournamentClick();
  // How a bracket slot looks: a fighter's head (-1 undecided), greyed when it lost its match.
  struct Slot {
    int Fighter = -1;
    bool IsLoser = false;
  };
  Slot SlotAt(int round, int index) const;

 protected:
  void OnDraw(eng::UiPainter& painter) override;

 private:
  UiManager& _ui;
};

}  // namespace torvik
