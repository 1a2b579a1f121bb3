/*
 * Owns the cards that cover a fight and runs the steps from its end to the next fight or the menu.
 * A defeat goes from CheckGameover through a revive offer or a short banner to ShowGameover, a
 * victory starts at ShowComplete, and both pass through ShowResult and the coins before they part
 * again. The step after the coins waits in _resultCallBack, which is emptied when it is taken.
 * _isBusy is set while a video or an interstitial holds the flow; handlers that would move the
 * flow on return early until the ad's callback clears it.
 */
#include "game/ui/PopupPage.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/trace/Trace.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/FightLevel.h"
#include "game/core/GameConfig.h"
#include "game/core/GameController.h"
#include "game/core/LevelInfor.h"
#include "game/levels/LevelManager.h"
#include "game/profile/GameData.h"
#include "game/services/AdsManager.h"
#include "game/services/TrackingManager.h"
#include "game/ui/BuyWhenTrial.h"
#include "game/ui/CharacterPage.h"
#include "game/ui/FightBanner.h"
#include "game/ui/NotifyManager.h"
#include "game/ui/PopupNotifyUnlockLevel.h"
#include "game/ui/SelectCharacterPage.h"
#include "game/ui/SettingPage.h"
#include "game/ui/UiManager.h"
#include "game/ui/UiStyle.h"

namespace torvik {

namespace {
using eng::Color;
using eng::Vec2;

constexpr Vec2 kCentre{0.5f, 0.5f};

std::string Plus(int n) { return "+" + std::to_string(n); }

const char* ModeEvent(GameMode mode) {
  switch (mode) {
    case GameMode::Tournament:
      return "TOUR_MODE";
    case GameMode::Venus:
      return "VERNUS_MODE";
    case GameMode::Training:
      return "TRAIN_MODE";
    case GameMode::StoryMode:
      break;
  }
  return "";
}

const char* QuitText(GameMode mode) {
  switch (mode) {
    case GameMode::Tournament:
      return "QUIT TOURNAMENT";
    case GameMode::Venus:
      return "QUIT VENUS";
    case GameMode::Training:
      return "QUIT TRAINING";
    case GameMode::StoryMode:
      break;
  }
  return "QUIT";
}
}  // namespace

PopupPage::PopupPage(UiManager& ui) : PageBase("PopupPage"), _ui(ui) {
  UseEscToBack = true;
  Build();
}

eng::Widget& PopupPage::Group(std::string_view name, std::string_view title,
                              eng::Text** titleText) {
  auto& g = Add<eng::Widget>();
  g.Name = std::string(name);
  g.Stretch();
  UiStyle::Panel(g, kCentre, {0, 20}, {1080, 780});
  UiStyle::Ribbon(g, {0, 0}, {820, 150}, Color::Hex(0xFF9A3C), Color::Hex(0xC0392B));
  // Child 1 is the ribbon, as long as Panel and Ribbon each add one child to g in this order; the
  // cast is unchecked. It is anchored anew to the centre so that it stays with the panel, as the
  // title does.
  static_cast<eng::Image&>(g.Child(1)).AnchorMin =
      static_cast<eng::Image&>(g.Child(1)).AnchorMax = {0.5f, 0.5f};
  static_cast<eng::Image&>(g.Child(1)).Position = {0, -360};
  auto& t = UiStyle::Title(g, title, kCentre, {0, -362}, {800, 130}, 100, Color::White());
  if (titleText) *titleText = &t;
  g.SetActive(false);
  return g;
}

void PopupPage::Build() {
  UiStyle::Dimmer(*this);
  auto tap = [](eng::Button& b, std::function<void()> fn) { b.OnClick.Add(std::move(fn)); };

  // Pause.
  pauseObj = &Group("pauseObj", "PAUSE", &TitlePause);
  auto& resume =
      UiStyle::BigButton(*pauseObj, "ButtonResume", "RESUME", kCentre, {0, -150}, {620, 140},
                         ButtonTone::Primary, static_cast<int>(IconKind::Play));
  tap(resume, [this] { ButtonResumeClick(); });
  btnReplayOnPause =
      &UiStyle::BigButton(*pauseObj, "ButtonReplay", "REPLAY", kCentre, {0, 20}, {620, 140},
                          ButtonTone::Secondary, static_cast<int>(IconKind::Replay));
  tap(*btnReplayOnPause, [this] { ButtonReplay(); });
  bttMenuOnPause =
      &UiStyle::BigButton(*pauseObj, "ButtonMenu", "MENU", kCentre, {0, 190}, {620, 140},
                          ButtonTone::Danger, static_cast<int>(IconKind::Home));
  tap(*bttMenuOnPause, [this] { ButtonMenuClick(); });
  // Sits at 105, midway between REPLAY at 20 and MENU at 190, since ShowPause shows either that
  // pair or this one button.
  btnQuitTournament =
      &UiStyle::BigButton(*pauseObj, "ButtonQuitTournament", "QUIT TOURNAMENT", kCentre, {0, 105},
                          {760, 140}, ButtonTone::Danger, static_cast<int>(IconKind::Home));
  tap(*btnQuitTournament, [this] { ButtonQuitTournament(); });
  auto& setting =
      UiStyle::RoundButton(*pauseObj, "ButtonSetting", IconKind::Gear, kCentre, {440, -290}, 120);
  tap(setting, [this] { ButtonSettingClick(); });
  DefaultFocus = &resume;

  // Revive offer: the whole card is a tap that hurries the ring.
  reviveObj = &Group("reviveObj", "CONTINUE?", nullptr);
  auto& hurry = UiStyle::BigButton(*reviveObj, "ButtonSubOnSecond", {}, kCentre, {0, 20},
                                   {1080, 780}, ButtonTone::Plain);
  hurry.BackgroundTop = hurry.BackgroundBottom = Color::Clear();
  hurry.OutlineWidth = 0;
  hurry.Child(0).SetActive(false);
  hurry.PressedScale = 1;
  tap(hurry, [this] { ButtonSubOnSecond(); });
  // Without this the invisible button, first in child order, would be the one the keys land on.
  SkipFocus(hurry);
  UiStyle::Title(*reviveObj, "WATCH A VIDEO TO FIGHT ON", kCentre, {0, -220}, {980, 80}, 62,
                 Color::Hex(0xFFE7A8));
  imgReviveCountdown = &reviveObj->Add<eng::Image>();
  imgReviveCountdown->Name = "imgReviveCountdown";
  imgReviveCountdown->Place(kCentre, {0, 10}, {330, 330});
  imgReviveCountdown->Pivot = {0.5f, 0.5f};
  imgReviveCountdown->Form = eng::Image::Shape::Circle;
  imgReviveCountdown->Tint = Color::Hex(0x8BF05A);
  imgReviveCountdown->Fill = eng::Image::FillMethod::Radial360;
  imgReviveCountdown->Origin = eng::Image::FillOrigin::Top;
  btnRevive = &UiStyle::RoundButton(*reviveObj, "ButtonRevive", IconKind::Video, kCentre, {0, 10},
                                    260, ButtonTone::Reward);
  tap(*btnRevive, [this] { ButtonReviveClick(); });
  auto& decline = UiStyle::BigButton(*reviveObj, "ButtonCloseRevive", "NO THANKS", kCentre,
                                     {0, 270}, {460, 110}, ButtonTone::Danger);
  tap(decline, [this] { ButtonCloseReviveClick(); });

  // Result: the coins of this fight, doubled for a video.
  resultObj = &Group("resultObj", "REWARD", nullptr);
  UiStyle::Icon(*resultObj, IconKind::Coin, kCentre, {-120, -130}, 170);
  txtGold = &UiStyle::Title(*resultObj, "+0", kCentre, {90, -124}, {360, 170}, 150, Color::White());
  txtGold->Name = "txtGold";
  auto& x2 = UiStyle::BigButton(*resultObj, "ButtonX2Gold", "x2", kCentre, {0, 90}, {620, 150},
                                ButtonTone::Reward, static_cast<int>(IconKind::Video));
  txtGoldx2 = UiStyle::LabelOf(x2);
  tap(x2, [this] { ButtonX2GoldClick(); });
  auto& claim = UiStyle::BigButton(*resultObj, "ButtonClaim", "CLAIM", kCentre, {0, 260},
                                   {460, 120}, ButtonTone::Primary);
  tap(claim, [this] { ButtonClaimClick(); });

  // Game over.
  gameoverObj = &Group("gameoverObj", "GAME OVER", nullptr);
  UiStyle::Title(*gameoverObj, "K.O.", kCentre, {0, -150}, {800, 220}, 220, Color::Hex(0xFF5A4A));
  auto& replay =
      UiStyle::BigButton(*gameoverObj, "ButtonReplay", "REPLAY", kCentre, {0, 60}, {620, 140},
                         ButtonTone::Primary, static_cast<int>(IconKind::Replay));
  tap(replay, [this] { ButtonReplay(); });
  auto& menu = UiStyle::BigButton(*gameoverObj, "ButtonMenu", "MENU", kCentre, {0, 230}, {620, 140},
                                  ButtonTone::Danger, static_cast<int>(IconKind::Home));
  tap(menu, [this] { ButtonMenuClick(); });

  // Level complete.
  completeObj = &Group("completeObj", "COMPLETE", &TitleComplete);
  TitleComplete->FontSize = 84;
  _winGroup1 = &completeObj->Add<eng::Widget>();
  _winGroup1->Name = "_winGroup1";
  _winGroup1->Stretch();
  for (int i = 0; i < 3; ++i) {
    // Three stars, the middle one raised.
    UiStyle::Icon(*_winGroup1, IconKind::Star, kCentre,
                  {static_cast<float>(i - 1) * 180, i == 1 ? -215.f : -185.f},
                  i == 1 ? 170.f : 135.f);
  }
  TxtUnlock =
      &UiStyle::Title(*completeObj, "", kCentre, {0, -70}, {980, 80}, 60, Color::Hex(0x9BE8FF));
  TxtUnlock->Name = "TxtUnlock";
  btnNext = &UiStyle::BigButton(*completeObj, "ButtonNext", "NEXT", kCentre, {0, 70}, {620, 140},
                                ButtonTone::Primary, static_cast<int>(IconKind::Next));
  tap(*btnNext, [this] { ButtonNextClick(); });
  auto& again =
      UiStyle::BigButton(*completeObj, "ButtonReplay", "REPLAY", kCentre, {-165, 240}, {300, 120},
                         ButtonTone::Secondary, static_cast<int>(IconKind::Replay));
  tap(again, [this] { ButtonReplay(); });
  auto& leave =
      UiStyle::BigButton(*completeObj, "ButtonMenu", "MENU", kCentre, {165, 240}, {300, 120},
                         ButtonTone::Danger, static_cast<int>(IconKind::Home));
  tap(leave, [this] { ButtonMenuClick(); });

  unlockObj = &Add<BuyWhenTrial>(_ui);
  SkipFocus(*unlockObj->FigureTap);
}

std::string_view PopupPage::GroupName(PopupGroup popup) {
  switch (popup) {
    case PopupGroup::Pause:
      return "pause";
    case PopupGroup::Revive:
      return "revive";
    case PopupGroup::Result:
      return "result";
    case PopupGroup::Gameover:
      return "gameover";
    case PopupGroup::Complete:
      return "complete";
    case PopupGroup::Unlock:
      return "unlock";
    case PopupGroup::None:
      break;
  }
  return "";
}

// Turns on the one group asked for and restarts the page's shown time, focus and pop, whether or
// not the page was already up.
void PopupPage::ShowPopup(PopupGroup popup) {
  // The order must match the numbers of PopupGroup, here and in CurrentGroup: index i is compared
  // with the enum's value and there cast back to it.
  eng::Widget* groups[] = {pauseObj, reviveObj, resultObj, gameoverObj, completeObj, unlockObj};
  // Read before the loop below changes the active flags, or the trace would name the new group as
  // the old one.
  const PopupGroup before = IsShown() ? CurrentGroup() : PopupGroup::None;
  for (int i = 0; i < 6; ++i) groups[i]->SetActive(static_cast<int>(popup) == i);
  if (eng::Trace::Global().IsOn()) {
    if (before != PopupGroup::None && before != popup)
      eng::Trace::Global().Event("popup", {{"group", GroupName(before)}, {"shown", false}});
    if (before != popup)
      eng::Trace::Global().Event("popup", {{"group", GroupName(popup)}, {"shown", true}});
  }
  // Each group opens on its first button.
  DefaultFocus = nullptr;
  Focus(nullptr);
  const bool wasShown = IsShown();
  Show();
  // Show resets this time just for a page that was hidden; a change of group needs it too.
  RestartShownTime();
  if (wasShown && Tweens) {
    // A new group over the page already up pops like a page of its own.
    Scale = 0.92f;
    // Must follow Show, which kills the tweens of this page. The alpha is left at 1, as the page
    // is already visible.
    Tweens->Float(0.92f, 1, kPopSeconds, [this](float v) { Scale = v; })
        .SetEase(eng::Ease::OutBack)
        .SetUnscaled()
        .SetTarget(this);
  }
}

PopupGroup PopupPage::CurrentGroup() const {
  // Hide leaves the flags of the groups as they are, so a hidden page has to be caught here first.
  if (!IsShown()) return PopupGroup::None;
  const eng::Widget* groups[] = {pauseObj,    reviveObj,   resultObj,
                                 gameoverObj, completeObj, unlockObj};
  for (int i = 0; i < 6; ++i)
    if (groups[i]->IsActive()) return static_cast<PopupGroup>(i);
  return PopupGroup::None;
}

int PopupPage::LevelNumber() const {
  const FightLevel* level = FightLevel::Current;
  // Index 0 is level 1; without a current level the answer is 1 as well.
  return (level ? level->CurLevelIndex() : 0) + 1;
}

void PopupPage::Track(std::string_view name, std::string_view key, std::string_view value) {
  if (_ui.Tracking) _ui.Tracking->TrackEvent(name, key, value);
}

void PopupPage::TrackLevel(std::string_view name, std::string_view key) {
  Track(name, key, std::to_string(LevelNumber()));
}

void PopupPage::TrackModeResult(bool isWin) {
  GameController* gc = _ui.Controller;
  if (!gc) return;
  if (gc->GameMode == GameMode::StoryMode)
    TrackLevel(isWin ? "WIN_STAGE" : "LOSE_STAGE", "STATE");
  else
    Track(ModeEvent(gc->GameMode), isWin ? "WIN" : "LOSE", "1");
}

void PopupPage::StopTimers() {
  // Ends both ways a defeat can move on by itself: the revive countdown and the wait behind the
  // banner. Steps that take over the flow call it first, so a late timer cannot open a card over
  // theirs.
  _isReviveCounting = false;
  _ui.StopRoutine(_preGameover);
}

// ---- pause ----

void PopupPage::ShowPause() {
  GameController* gc = _ui.Controller;
  if (!gc || GameController::GameState != GameState::Playing || IsShown()) return;
  _ui.HideControl();
  // The slow motion of a knockdown would lift the pause behind the popup.
  gc->ResetZoomAndSlow();
  gc->SetTimeScale(0);
  const bool isStory = gc->GameMode == GameMode::StoryMode;
  if (isStory)
    TitlePause->SetText("LEVEL " + std::to_string(LevelNumber()));
  else
    TitlePause->SetText("PAUSE");
  // The story gets REPLAY and MENU; the other modes get a single quit button whose label names the
  // mode.
  btnReplayOnPause->SetActive(isStory);
  bttMenuOnPause->SetActive(isStory);
  btnQuitTournament->SetActive(!isStory);
  if (eng::Text* label = UiStyle::LabelOf(*btnQuitTournament))
    label->SetText(QuitText(gc->GameMode));
  ShowPopup(PopupGroup::Pause);
}

void PopupPage::ButtonResumeClick() {
  if (_isBusy) return;
  _ui.ShowControl();
  Hide();
  if (_ui.Controller) _ui.Controller->SetTimeScale(1);
}

// ---- defeat ----

void PopupPage::CheckGameover() {
  GameController* gc = _ui.Controller;
  FightLevel* level = FightLevel::Current;
  TrackModeResult(false);
  GameController::GameState = GameState::Gameover;
  const bool isBigBall = level && level->CurLevelInfor && level->CurLevelInfor->IsBigBall;
  // The offer needs a level that still allows it, no big-ball level and a video ready to play; if
  // one of these is lacking, the defeat goes straight on to the banner.
  if (gc && level && !isBigBall && level->CanRevive && _ui.Ads && _ui.Ads->IsRewardAvailable()) {
    if (_ui.Banner) _ui.Banner->PreGameover->SetActive(false);
    // Used up by the offer, not by accepting it, so NO THANKS or a timeout spends the chance too.
    level->CanRevive = false;
    _ui.HideControl();
    ShowRevive();
    return;
  }
  ShowPreGameover();
}

void PopupPage::ShowRevive() {
  StopTimers();
  ShowPopup(PopupGroup::Revive);
  imgReviveCountdown->Scale = 1;
  _isPulsing = false;
  _curTime = kReviveSeconds;
  imgReviveCountdown->SetFillAmount(1);
  // Set after the time and the ring are ready, as OnUpdate starts to count down from here.
  _isReviveCounting = true;
  Focus(btnRevive);
}

void PopupPage::ButtonSubOnSecond() {
  if (!_isReviveCounting) return;
  // Takes a whole second off, even below zero; the end itself is left to OnUpdate, which closes
  // the offer on its next run.
  _curTime -= 1;
  imgReviveCountdown->SetFillAmount(_curTime / kReviveSeconds);
}

// Reached by the button, the back key and the end of the countdown. StopTimers clears the counting
// flag, so OnUpdate does not decline a second time.
void PopupPage::ButtonCloseReviveClick() {
  if (_isBusy) return;
  StopTimers();
  Hide();
  ShowPreGameover();
}

void PopupPage::ButtonReviveClick() {
  if (_isBusy || !_ui.Ads || !_ui.Ads->IsRewardAvailable()) return;
  // The ring stops while the video plays: a revive and a game over must never both happen.
  StopTimers();
  _isBusy = true;
  LevelManager::SetNumRevive(LevelManager::NumRevive() + 1);
  Track("watch_video", "revive", "1");
  TrackLevel("Revive", "Level");
  _ui.Ads->ShowRewardVideo([this](bool isRewarded) {
    // Comes first, because ButtonResumeClick returns at once while _isBusy is set, and the popup
    // would stay up over the revived fight.
    _isBusy = false;
    if (isRewarded) {
      ButtonResumeClick();
      if (_ui.Controller) _ui.Controller->RevivePlayer();
    } else {
      ShowGameover();
    }
  });
}

void PopupPage::ReportDefeatFinal() {
  // Both ShowPreGameover and ShowGameover report, since a video without a reward reaches the
  // second without the first. The flag lets OnDefeatFinal run once per fight; replay, next and
  // leaving clear it.
  if (_isDefeatReported) return;
  _isDefeatReported = true;
  if (OnDefeatFinal) OnDefeatFinal();
}

void PopupPage::ShowPreGameover() {
  StopTimers();
  if (_ui.Banner) _ui.Banner->ShowPreGameover();
  GameController::GameState = GameState::Gameover;
  ReportDefeatFinal();
  // The lambda captures nothing and takes the page as a parameter: a coroutine copies its
  // parameters into its own frame, while captures would die with the temporary lambda at the end
  // of this statement, before the wait is over.
  _preGameover = _ui.StartRoutine([](PopupPage* self) -> eng::Routine {
    // Real seconds, so a slowed or stopped fight does not hold it up.
    co_await eng::WaitRealSeconds{kPreGameoverSeconds};
    self->ShowGameover();
  }(this));
}

void PopupPage::ShowGameover() {
  StopTimers();
  ReportDefeatFinal();
  if (_ui.Banner) _ui.Banner->PreGameover->SetActive(false);
  _ui.HideControl();
  ShowResult([this] { GameoverPopup(); });
}

void PopupPage::GameoverPopup() {
  TrackLevel("Gameover", "Level");
  _isBusy = true;
  auto next = [this] {
    // Cleared before ButtonQuitTournament, which would otherwise refuse to act.
    _isBusy = false;
    GameController* gc = _ui.Controller;
    if (gc && gc->GameMode == GameMode::Tournament) {
      // Records the lost bout here; the state is Gameover by now, which keeps ButtonQuitTournament
      // from recording it again.
      CheckTourmanentMode(false);
      ButtonQuitTournament();
      return;
    }
    ShowPopup(PopupGroup::Gameover);
  };
  if (_ui.Ads)
    _ui.Ads->ShowInterstitial(next, "gameover");
  else
    next();
}

// ---- result ----

void PopupPage::ShowResult(std::function<void()> callBack) {
  if (GameController::IsTrial) {
    // Once per trial: the offer to keep the fighter comes before the coins.
    GameController::IsTrial = false;
    ShowPopup(PopupGroup::Unlock);
    unlockObj->ShowPopup(
        GameController::PlayerTrialIndex,
        [this, callBack = std::move(callBack)]() mutable { ShowCoins(std::move(callBack)); });
    return;
  }
  ShowCoins(std::move(callBack));
}

void PopupPage::ShowCoins(std::function<void()> callBack) {
  GameController* gc = _ui.Controller;
  const int coins = gc ? gc->CurCoin : 0;
  if (coins <= 0) {
    if (callBack) callBack();
    return;
  }
  _resultCallBack = std::move(callBack);
  txtGold->SetText(Plus(coins));
  // For 35 coins the card reads "+35" and the button "x2  +70".
  if (txtGoldx2) txtGoldx2->SetText("x2  " + Plus(coins * 2));
  ShowPopup(PopupGroup::Result);
}

void PopupPage::ButtonClaimClick() {
  if (_isBusy) return;
  // Once: a second tap, or a tap after doubling, must not run the flow again.
  auto next = std::move(_resultCallBack);
  // A moved-from std::function has no specified content, so it is emptied by hand. This happens
  // before the call, because the next step may open other cards.
  _resultCallBack = nullptr;
  if (next) next();
}

void PopupPage::ButtonX2GoldClick() {
  if (_isBusy || !_resultCallBack) return;
  if (!_ui.Ads || !_ui.Ads->IsRewardAvailable()) {
    if (_ui.NotifyManager) _ui.NotifyManager->ShowAdsAreNotAvailable();
    return;
  }
  Track("watch_video", "x2_gold", "1");
  _isBusy = true;
  _ui.Ads->ShowRewardVideo([this](bool isRewarded) {
    _isBusy = false;
    // Without a reward the callback stays, so the card is still up and CLAIM goes on working.
    if (!isRewarded || !_resultCallBack) return;
    auto next = std::move(_resultCallBack);
    _resultCallBack = nullptr;
    // Read before next(), which can go as far as leaving the fight. The amount is added once, not
    // twice: for 35 coins this grants 35, and the toast says 35.
    const int coins = _ui.Controller ? _ui.Controller->CurCoin : 0;
    next();
    GameData::AddTotalCoin(coins);
    if (_ui.NotifyManager)
      _ui.NotifyManager->ShowNotify("You got " + std::to_string(coins) + " golds");
  });
}

// ---- victory ----

void PopupPage::ShowComplete() {
  GameController* gc = _ui.Controller;
  if (!gc) return;
  StopTimers();
  if (gc->GameMode == GameMode::StoryMode)
    TitleComplete->SetText("LEVEL " + std::to_string(LevelNumber()) + " COMPLETED");
  else
    TitleComplete->SetText("COMPLETE");
  if (_ui.Banner) _ui.Banner->PreComplete->SetActive(false);
  _ui.HideControl();
  ShowResult([this] {
    _isBusy = true;
    auto next = [this] {
      _isBusy = false;
      Completion();
    };
    if (_ui.Ads)
      _ui.Ads->ShowInterstitial(next, "complete");
    else
      next();
  });
}

void PopupPage::Completion() {
  GameController* gc = _ui.Controller;
  if (!gc) return;
  TrackModeResult(true);
  _winGroup1->SetActive(true);
  TrackLevel("GameComplete", "Level");
  // A won tournament or Venus bout has no card of its own and goes to the menu. Both pass false
  // because ShowComplete has already had its turn at an interstitial.
  switch (gc->GameMode) {
    case GameMode::Tournament:
      CheckTourmanentMode(true);
      LeaveFight(false);
      return;
    case GameMode::Venus:
      LeaveFight(false);
      return;
    case GameMode::StoryMode:
    case GameMode::Training:
      break;
  }
  const bool isStory = gc->GameMode == GameMode::StoryMode;
  btnNext->SetActive(isStory);
  // The page is reused, so the last unlock has to be wiped before UnlockCharacter may set a new
  // one.
  TxtUnlock->SetText("");
  CharacterUnlockIndex = -1;
  if (isStory) UnlockCharacter();
  ShowPopup(PopupGroup::Complete);
  // In training NEXT is hidden, and null lets the page focus the first button it finds, REPLAY.
  Focus(isStory ? btnNext : nullptr);
}

void PopupPage::UnlockCharacter() {
  GameData* profile = GameData::Instance;
  if (!profile || !profile->CharacterInfors) return;
  const auto& fighters = profile->CharacterInfors->Items;
  const int level = LevelNumber();
  // Starts at 1, so fighter 0 is not granted here. LevelUnlock is compared with the number counted
  // from 1: finishing level index 4 opens the fighter whose LevelUnlock is 5. The first match ends
  // the search.
  for (std::size_t i = 1; i < fighters.size(); ++i) {
    if (fighters[i].LevelUnlock != level) continue;
    const int index = static_cast<int>(i);
    if (profile->CharacterUnlock.IsOpen(index)) return;  // already open: nothing to grant
    CharacterUnlockIndex = index;
    profile->CharacterUnlock.Unlock(index);
    CharacterPage::IsNeedUpdate = true;
    SelectCharacterPage::IsNeedUpdate = true;
    TxtUnlock->SetText("NEW FIGHTER: " + fighters[i].Name);
    if (_ui.PopupNotifyUnlockLevel)
      _ui.PopupNotifyUnlockLevel->ShowPopup(index);
    else if (_ui.NotifyManager)
      _ui.NotifyManager->ShowNotify("You got " + fighters[i].Name + "!");
    return;
  }
}

void PopupPage::CheckTourmanentMode(bool isWin) {
  GameController* gc = _ui.Controller;
  GameData* profile = GameData::Instance;
  if (!gc || gc->GameMode != GameMode::Tournament || !profile) return;
  TournamentUnlock& t = profile->TournamentUnlock;
  t.EnsureBracket();
  const int r = t.CurRound;
  // Each call moves one round on, after a loss as well as a win, so a bout must be recorded once.
  // From round 1, CurRound becomes 2 and slot 0 of round 2 takes the CharacterWin of slot 0 in
  // round 1, with CharacterWinIndex 0 for a win or 1 for a loss. Outside rounds 0 to 3 just the
  // counter moves.
  t.CurRound = r + 1;
  if (r >= 0 && r <= 3) {
    auto& from = t.Round(r);
    auto& to = t.Round(r + 1);
    if (!from.empty() && !to.empty()) {
      to[0].CharacterWin = from[0].CharacterWin;
      to[0].CharacterWinIndex = isWin ? 0 : 1;
    }
  }
  t.SaveData();
}

// ---- buttons that leave ----

void PopupPage::ButtonReplay() {
  GameController* gc = _ui.Controller;
  if (_isBusy || !gc) return;
  StopTimers();
  // Dropped so that the old fight's next step cannot run in the new one.
  _resultCallBack = nullptr;
  _isDefeatReported = false;
  gc->StopGame();
  Hide();
  gc->StartGame();
}

void PopupPage::ButtonNextClick() {
  GameController* gc = _ui.Controller;
  if (_isBusy || !gc) return;
  const int index = FightLevel::Current ? FightLevel::Current->CurLevelIndex() : 0;
  // Were MaxLevelIndex 30, index 29 would be the last, and index 28 would still lead on to 29.
  if (index >= GameConfig::MaxLevelIndex - 1 || !_ui.Story) {
    // The campaign is done: the menu's way out, since there is no level after the last.
    ButtonMenuClick();
    return;
  }
  StopTimers();
  _isDefeatReported = false;
  gc->StopGame();
  Hide();
  _ui.StartStoryLevel(index + 1);
}

void PopupPage::ButtonMenuClick() {
  if (_isBusy) return;
  LeaveFight(true);
}

void PopupPage::ButtonQuitTournament() {
  if (_isBusy) return;
  GameController* gc = _ui.Controller;
  GameData* profile = GameData::Instance;
  // Quitting in mid-bout counts as a loss; after a game over, GameoverPopup has recorded it. The
  // other modes use this button too and pass through to LeaveFight.
  if (gc && gc->GameMode == GameMode::Tournament && profile &&
      GameController::GameState != GameState::Gameover) {
    CheckTourmanentMode(false);
  }
  // Must follow CheckTourmanentMode, which needs the real round before QuitRound replaces it.
  EndTournament();
  LeaveFight(true);
}

void PopupPage::EndTournament() {
  GameController* gc = _ui.Controller;
  GameData* profile = GameData::Instance;
  if (!gc || gc->GameMode != GameMode::Tournament || !profile) return;
  TournamentUnlock& t = profile->TournamentUnlock;
  t.CurRound = TournamentUnlock::QuitRound;
  t.UpdateFinish();
  t.SaveData();
}

void PopupPage::RecordBoutNow(bool isWin) {
  // Writes the bout without touching any card; a loss also ends the tournament, in the same order
  // as quitting does.
  CheckTourmanentMode(isWin);
  if (!isWin) EndTournament();
}

void PopupPage::LeaveFight(bool withInterstitial) {
  StopTimers();
  _isBusy = true;
  auto leave = [this] {
    _isBusy = false;
    _resultCallBack = nullptr;
    _isDefeatReported = false;
    // Cleared so that an unused trial does not bring up the offer after a later fight.
    GameController::IsTrial = false;
    Hide();
    _ui.ReturnToMenu();
  };
  if (withInterstitial && _ui.Ads)
    _ui.Ads->ShowInterstitial(leave, "menu");
  else
    leave();
}

void PopupPage::ButtonSettingClick() {
  if (_ui.SettingPage) _ui.SettingPage->Show();
}

void PopupPage::ButtonBackClick() {
  // Back takes the plain way out of a card: resume, decline, claim without doubling, or menu. The
  // trial offer has its own close handler.
  switch (CurrentGroup()) {
    case PopupGroup::Pause:
      ButtonResumeClick();
      break;
    case PopupGroup::Revive:
      ButtonCloseReviveClick();
      break;
    case PopupGroup::Result:
      ButtonClaimClick();
      break;
    case PopupGroup::Gameover:
    case PopupGroup::Complete:
      ButtonMenuClick();
      break;
    case PopupGroup::Unlock:
      unlockObj->ButtonCloseClick();
      break;
    case PopupGroup::None:
      break;
  }
}

void PopupPage::OnUpdate(float dt) {
  PageBase::OnUpdate(dt);
  if (!_isReviveCounting) return;
  // The ring runs on the fight's time, as the fight does.
  const float scaled = _ui.Controller ? _ui.Controller->GetScene().Time().DeltaTime() : dt;
  _curTime -= scaled;
  imgReviveCountdown->SetFillAmount(_curTime / kReviveSeconds);
  if (!_isPulsing && _curTime <= kRevivePulseAt) _isPulsing = true;
  if (_isPulsing) {
    // Uses dt, not the scaled time, so the ring goes on beating between 0.92 and 1.08 even if the
    // countdown is held.
    _pulseAge += dt;
    imgReviveCountdown->Scale = 1 + 0.08f * std::sin(_pulseAge * 10);
  }
  // Comes last, as it hides the page and clears the counting flag.
  if (_curTime <= 0) ButtonCloseReviveClick();
}

}  // namespace torvik
