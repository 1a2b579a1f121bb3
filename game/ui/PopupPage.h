#pragma once
// The page that interrupts or ends a fight. It holds the popup groups, of which one at most is
// shown: pause, the revive offer with its countdown ring, the result (coins earned, doubled by
// a watched video), game over and level complete. It runs the defeat flow (death, the one
// revive per fight, the K.O. overlay, the result, an interstitial, game over) and the victory
// flow (the result, an interstitial, level complete with the fighter the level grants), and
// every one of its buttons leads on: no flow of a fight leaves the player without a way out.
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/scene/Component.h"
#include "game/ui/PageBase.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace torvik {

class BuyWhenTrial;
class UiManager;

enum class PopupGroup : std::int32_t {
  None = -1,
  Pause = 0,
  Revive = 1,
  Result = 2,
  Gameover = 3,
  Complete = 4,
  Unlock = 5,  // the offer to keep a tried fighter
};

class PopupPage : public PageBase {
 public:
  static constexpr float kReviveSeconds = 5;
  static constexpr float kRevivePulseAt = 2;
  static constexpr float kPreGameoverSeconds = 3;

  explicit PopupPage(UiManager& ui);

  eng::Widget* pauseObj = nullptr;
  eng::Widget* reviveObj = nullptr;
  eng::Widget* resultObj = nullptr;
  eng::Widget* gameoverObj = nullptr;
  eng::Widget* completeObj = nullptr;
  BuyWhenTrial* unlockObj = nullptr;
  eng::Button* btnReplayOnPause = nullptr;
  eng::Button* btnQuitTournament = nullptr;
  eng::Button* bttMenuOnPause = nullptr;
  eng::Button* btnNext = nullptr;
  eng::Button* btnRevive = nullptr;
  eng::Text* txtGold = nullptr;
  eng::Text* txtGoldx2 = nullptr;
  eng::Text* TitleComplete = nullptr;
  eng::Text* TitlePause = nullptr;
  eng::Text* TxtUnlock = nullptr;
  eng::Widget* _winGroup1 = nullptr;
  eng::Image* imgReviveCountdown = nullptr;
  int CharacterUnlockIndex = -1;
  // The defeat is final (no revive): the level records it (and a headless run may end).
  std::function<void()> OnDefeatFinal;

  void ShowPopup(PopupGroup popup);
  PopupGroup CurrentGroup() const;
  static std::string_view GroupName(PopupGroup popup);

  // Entry points of the fight.
  void ShowPause();
  void CheckGameover();
  void ShowComplete();
  // The steps of the flows.
  void ShowRevive();
  void ShowPreGameover();
  void ShowGameover();
  void ShowResult(std::function<void()> callBack);
  // The result's coins (after the trial offer), then `callBack`.
  void ShowCoins(std::function<void()> callBack);
  float ReviveTimeLeft() const { return _curTime; }
  bool IsReviveCounting() const { return _isReviveCounting; }

  void ButtonResumeClick();
  void ButtonReplay();
  void ButtonMenuClick();
  void ButtonNextClick();
  void ButtonReviveClick();
  void ButtonCloseReviveClick();
  void ButtonSubOnSecond();
  void ButtonSettingClick();
  void ButtonQuitTournament();
  // The player is out: the record decides the rest of the bracket and is saved.
  void EndTournament();
  // Writes a decided tournament bout into the record as the popups would after it (a loss ends
  // the tournament), for a run that stops at the bout's end; nothing outside Tournament.
  void RecordBoutNow(bool isWin);
  void ButtonClaimClick();
  void ButtonX2GoldClick();
  // Back: resume a pause, decline the revive, claim the result, leave game over or complete.
  void ButtonBackClick() override;

 protected:
  void OnUpdate(float dt) override;

 private:
  void Build();
  eng::Widget& Group(std::string_view name, std::string_view title, eng::Text** titleText);
  int LevelNumber() const;
  void Track(std::string_view name, std::string_view key, std::string_view value);
  void TrackLevel(std::string_view name, std::string_view key);
  void TrackModeResult(bool isWin);
  void GameoverPopup();
  void Completion();
  void UnlockCharacter();
  void CheckTourmanentMode(bool isWin);
  // Leaves the fight for the menus, as the menu and quit paths do (interstitial first).
  void LeaveFight(bool withInterstitial);
  void StopTimers();
  void ReportDefeatFinal();

  UiManager& _ui;
  std::function<void()> _resultCallBack;
  float _curTime = 0;
  bool _isReviveCounting = false;
  bool _isPulsing = false;
  bool _isBusy = false;  // a video or an interstitial is on: the buttons wait for it
  bool _isDefeatReported = false;
  eng::RoutineHandle _preGameover;
  float _pulseAge = 0;
};

}  // namespace torvik
