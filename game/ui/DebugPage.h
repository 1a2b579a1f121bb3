#pragma once
// The hidden developer page: shortcuts that kill the wave, the boss or the player, refill HP
// and ki, jump to the game-over or complete popup, open every level and fighter, add coins,
// show the game's log lines, and wipe the save (after a confirmation, keeping a copy of the
// profile beside it). It lives while the stored switch "isDebug" is on; the keys 0 to 9, R and
// H work while it does. The home page's title opens it with ten quick taps or a 6 s press.
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/ControlId.h"
#include "game/ui/PageBase.h"

namespace eng {
class Text;
}

namespace torvik {

class UiManager;

class DebugPage : public PageBase {
 public:
  static constexpr std::string_view kDebugKey = "isDebug";

  explicit DebugPage(UiManager& ui);

  eng::Widget* Group = nullptr;  // the panel of shortcuts
  eng::Button* ButtonShowDebug = nullptr;
  eng::Button* ButtonHideDebug = nullptr;
  eng::Widget* LogConsole = nullptr;
  eng::Widget* GroupConfirm = nullptr;  // "wipe everything?"

  bool IsDebug() const;
  void SetIsDebug(bool value);

  void KillWave();
  void Add1000Hp();
  void Add1000Ki();
  void KillBoss();
  void KillPlayer();
  void HideControl();
  void ButtonShowDebugClick();
  void ButtonHideDebugClick();
  // Asks first; ButtonResetConfirmClick does the wipe.
  void ButtonResetAllClick();
  void ButtonResetConfirmClick();
  void ShowGameover();
  void ShowComplete();
  void UnlockAllLevel();
  void Add1000Coin();
  void UnlockAllCharacteres();
  void ShowHideDebug();
  void ShowHideDebugLog();
  void RemoveDebug();
  // The hidden gesture: the switch on, the page and its console shown.
  void ActiveDebug();
  // Where ButtonResetConfirmClick left the copy of the profile ("" before).
  const std::string& BackupPath() const { return _backupPath; }

 protected:
  void OnUpdate(float dt) override;
  void OnDrawOver(eng::UiPainter& painter) override;

 private:
  void Trace(std::string_view action) const;
  void ReadKeys();
  void RefreshConsole();

  UiManager& _ui;
  std::vector<eng::ButtonId> _keys;  // Debug0..Debug9, DebugR, DebugH
  std::vector<eng::Text*> _consoleLines;
  std::vector<std::string> _recent;
  std::uint64_t _shownLogLines = ~0ull;
  std::string _backupPath;
};

}  // namespace torvik
