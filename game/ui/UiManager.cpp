/*
 * Owns the way between menus and fights: it builds the pages, starts a fight in a chosen mode,
 * returns from it, and steers key and gamepad input to the page on top. OnCreated finds the
 * controls and builds the pages, OnStart chooses the first one, and OnUpdate then runs the
 * countdowns, the navigation and a screen asked for by name. TopPage is the shared answer to which
 * page gets the input; Back, PauseKey, Tap and ReadNavigation depend on it. Starting a fight hides
 * the menus and sets the mode before the controller's StartGame.
 */
#include "game/ui/UiManager.h"

#include <cmath>
#include <vector>

#include "engine/input/InputControls.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/store/SettingsStore.h"
#include "engine/trace/Trace.h"
#include "engine/ui/UiCanvas.h"
#include "game/core/FightLevel.h"
#include "game/core/GameController.h"
#include "game/levels/LevelManager.h"
#include "game/profile/Catalog.h"
#include "game/profile/GameData.h"
#include "game/services/AdsManager.h"
#include "game/services/SoundController.h"
#include "game/ui/AdCardPage.h"
#include "game/ui/ButtonGift.h"
#include "game/ui/CasinoPage.h"
#include "game/ui/CharacterPage.h"
#include "game/ui/ControlGroup.h"
#include "game/ui/ControlsLegend.h"
#include "game/ui/ControlsPage.h"
#include "game/ui/DailyRewardPage.h"
#include "game/ui/DebugPage.h"
#include "game/ui/FightBanner.h"
#include "game/ui/GamePage.h"
#include "game/ui/GameSettings.h"
#include "game/ui/HomePage.h"
#include "game/ui/HowToFightPage.h"
#include "game/ui/LevelPage.h"
#include "game/ui/LoadingPage.h"
#include "game/ui/LoadingPageWithCharacter.h"
#include "game/ui/LocalCountDown.h"
#include "game/ui/NotifyManager.h"
#include "game/ui/OnOffButton.h"
#include "game/ui/PopupNotifyUnlockLevel.h"
#include "game/ui/PopupPage.h"
#include "game/ui/SelectCharacterPage.h"
#include "game/ui/SelectCharacterUnlockPopup.h"
#include "game/ui/SettingPage.h"
#include "game/ui/ThongBaoPage.h"
#include "game/ui/TotalCoinBar.h"
#include "game/ui/TournamentPage.h"
#include "game/ui/TutorialController.h"
#include "game/ui/UiControls.h"
#include "game/ui/UiStyle.h"
#include "game/ui/VolumeSlider.h"

namespace torvik {

namespace {
// The spelling is part of the stored data: under a changed key, a choice already saved would no
// longer be found.
constexpr std::string_view kViberationKey = "Viberation";
// The same key and default as TutorialController's FirstPlay flag, so the two have to change
// together.
constexpr std::string_view kFirstPlayKey = "t_FirstPlay";
// A page just shown ignores the confirm key for a moment, so that a player still hammering
// the attack button does not press the first button of a popup that opened under the thumb.
constexpr float kConfirmSettleSeconds = 0.35f;
// A held direction steps at once, again after 0.4 seconds and then about every 0.14.
constexpr float kNavRepeatDelay = 0.4f, kNavRepeatEvery = 0.14f;
// Fight screens open after the loading screen, once the fight has run a moment.
constexpr double kFightScreenDelay = 1.6;

// The names OpenScreen accepts. Each needs its branch in OpenPendingScreen, or the name is taken
// and nothing opens.
constexpr const char* kScreens[] = {"home",     "levels",   "fighters", "tournament",   "settings",
                                    "loading",  "pause",    "revive",   "result",       "gameover",
                                    "complete", "toast",    "notice",   "interstitial", "video",
                                    "versus",   "unlock",   "controls", "daily",        "spin",
                                    "howto",    "tutorial", "debug",    "select",       "granted"};

// Turns a stick's range into -1, 0 or 1; a tilt of up to half way, 0.5 included, counts as rest.
int Direction(float axis) { return axis > 0.5f ? 1 : axis < -0.5f ? -1 : 0; }

// The shown button of that name: hidden groups may carry buttons of the same name.
eng::Button* FindShownButton(eng::Widget& w, std::string_view name) {
  // Searches depth first and returns the first match. An inactive child is skipped along with what
  // is below it, while a widget that has the name but is no button is still searched.
  for (std::size_t i = 0; i < w.ChildCount(); ++i) {
    eng::Widget& c = w.Child(i);
    if (!c.IsActive()) continue;
    if (c.Name == name)
      if (auto* b = dynamic_cast<eng::Button*>(&c)) return b;
    if (eng::Button* found = FindShownButton(c, name)) return found;
  }
  return nullptr;
}
}  // namespace

// Static members outlive a scene, so a second game in the same process would otherwise start with
// marks left by the first.
void UiManager::ResetStatics() {
  Instance = nullptr;
  // The pages' "reread the records when shown" marks of the game before.
  HomePage::IsNeedUpdate = false;
  LevelPage::IsNeedUpdate = false;
  CharacterPage::IsNeedUpdate = false;
  SelectCharacterPage::IsNeedUpdate = false;
  TournamentPage::IsNeedUpdate = false;
}

UiManager::UiManager() = default;
// Destroying a unique_ptr needs the complete type it points to, and the owned types are included
// in this file.
UiManager::~UiManager() = default;

// Canvas, Store, Controls and the other links are read here, so they have to be set before this
// runs. The vibration setting and GameSettings come before Build, which already uses the first for
// the settings button.
void UiManager::OnCreated() {
  Instance = this;
  // Vibration is on by default, both without a store and without a saved choice.
  _isViberation = !Store || Store->GetInt(kViberationKey, 1) != 0;
  _settings = std::make_unique<GameSettings>(*this, Desktop);
  if (Controls) {
    UiControls::Register(*Controls);
    // A control that is not found leaves a default id, so the lookup does not fail on a control
    // set without the fight's buttons.
    _back = Controls->FindButton(UiControls::Back).value_or(eng::ButtonId{});
    _pause = Controls->FindButton(UiControls::Pause).value_or(eng::ButtonId{});
    _submit = Controls->FindButton(UiControls::Submit).value_or(eng::ButtonId{});
    _attack = Controls->FindButton("Attack").value_or(eng::ButtonId{});
    _dash = Controls->FindButton("Dash").value_or(eng::ButtonId{});
    _moveX = Controls->FindAxis("MoveX").value_or(eng::AxisId{});
    _moveY = Controls->FindAxis("MoveY").value_or(eng::AxisId{});
  }
  if (Canvas) Build();
  // A full disk or a profile turned read-only: the game goes on, and the player is told once
  // per outage (the store also logs it) that what they win now is not yet kept. The hook goes
  // through Instance, since the store may outlive this scene or die before it.
  if (Store)
    Store->OnWritesFailing = [](bool isFailing) {
      if (isFailing && Instance && Instance->NotifyManager)
        Instance->NotifyManager->ShowNotify(kCannotSaveText);
    };
}

void UiManager::OnDestroyed() {
  // The countdowns exist only if Build ran, hence the null check.
  for (LocalCountDown* c : {SpinCountDown.get(), DailyCountDown.get()})
    if (c) c->Disable();
  // Left alone when another manager has already taken the place.
  if (Instance == this) Instance = nullptr;
}

// Creates the pages once under the canvas root. A new modal page also belongs in TopPage's list,
// or back, confirm and the focus keys do not reach it.
void UiManager::Build() {
  eng::Widget& root = Canvas->Root();
  eng::TweenManager* tweens = &GetScene().Tweens();
  GamePage = &root.Add<torvik::GamePage>();
  GamePage->AvatarLookup = PictureLookup;
  if (Controller) GamePage->Bind(*Controller, Story, Meter);
  Banner = &root.Add<FightBanner>();
  ControlGroup = &root.Add<torvik::ControlGroup>(Touch);
  ControlGroup->Meter = Meter;
  // A run with a player's devices (a window) names the keys; a headless run has none to name.
  if (Touch) {
    ControlGroup->Legend = &ControlGroup->Add<ControlsLegend>(Desktop);
    ControlGroup->Legend->SetActive(false);
  }
  HomePage = &root.Add<torvik::HomePage>(*this);
  LevelPage = &root.Add<torvik::LevelPage>(*this);
  CharacterPage = &root.Add<torvik::CharacterPage>(*this);
  SelectCharacterPage = &root.Add<torvik::SelectCharacterPage>(*this);
  // The popup needs the page in its constructor, so the page is built first and gets its pointer
  // back afterwards.
  SelectCharacterUnlockPopup =
      &root.Add<torvik::SelectCharacterUnlockPopup>(*this, *SelectCharacterPage);
  SelectCharacterPage->UnlockPopup = SelectCharacterUnlockPopup;
  TournamentPage = &root.Add<torvik::TournamentPage>(*this);
  PopupPage = &root.Add<torvik::PopupPage>(*this);
  PopupNotifyUnlockLevel = &root.Add<torvik::PopupNotifyUnlockLevel>(*this);
  SettingPage = &root.Add<torvik::SettingPage>(*this, Sound);
  ControlsPage = &root.Add<torvik::ControlsPage>(Desktop);
  ThongBaoPage = &root.Add<torvik::ThongBaoPage>(*this);
  // Has to come before the loop below, which writes through the daily, casino and how-to pointers
  // without a check.
  BuildFreeRewards();
  LoadingPage = &root.Add<torvik::LoadingPage>();
  LoadingPageWithCharacter =
      &root.Add<torvik::LoadingPageWithCharacter>(FighterSkeleton, AttachmentTextures);
  ObjTotalCoinBar = &root.Add<TotalCoinBar>();
  NotifyManager = &root.Add<torvik::NotifyManager>();
  AdCards = &root.Add<AdCardPage>();
  DebugPage = &root.Add<torvik::DebugPage>(*this);
  // The developer page is switched on only when its stored switch is.
  if (DebugPage->IsDebug()) DebugPage->Show();
  GamePage->OnPauseClick = [this] { PopupPage->ShowPause(); };
  UiStyle::TraceClicks(GamePage->PauseButton());
  ButtonViberation = SettingPage->ButtonViberation;
  // The button is created without the stored choice, so its state is set here.
  ButtonViberation->SetState(_isViberation);
  // The pages share the scene's tween manager. The pointers are not checked, so this loop must
  // stay after the last page it names is created.
  for (PageBase* p :
       {static_cast<PageBase*>(HomePage), static_cast<PageBase*>(LevelPage),
        static_cast<PageBase*>(CharacterPage), static_cast<PageBase*>(SelectCharacterPage),
        static_cast<PageBase*>(SelectCharacterUnlockPopup), static_cast<PageBase*>(TournamentPage),
        static_cast<PageBase*>(PopupPage), static_cast<PageBase*>(SettingPage),
        static_cast<PageBase*>(ControlsPage), static_cast<PageBase*>(ThongBaoPage),
        static_cast<PageBase*>(LoadingPage), static_cast<PageBase*>(DailyRewardPage),
        static_cast<PageBase*>(CasinoPage), static_cast<PageBase*>(HowToFight),
        NotifyManager->VoSoGroup, &AdCards->Card()})
    p->Tweens = tweens;
  LoadingPage->Tweens = tweens;
}

// Without a catalogue the waits are 24 hours for the daily reward and 8 hours for the spin. The
// countdowns are made first, so they exist when the pages receive this manager.
void UiManager::BuildFreeRewards() {
  const int dailySeconds = Catalogue ? Catalogue->DailyInfor.CountDownSeconds : 24 * 60 * 60;
  const int spinSeconds = Catalogue ? Catalogue->CasinoRewardConfigs.FreeSpinSeconds : 8 * 60 * 60;
  // The names are the stored keys' prefixes.
  DailyCountDown = std::make_unique<LocalCountDown>("DailyCountDown", Store, dailySeconds);
  SpinCountDown = std::make_unique<LocalCountDown>("SpinCountDown", Store, spinSeconds);
  DailyRewardPage = &Canvas->Root().Add<torvik::DailyRewardPage>(*this);
  CasinoPage = &Canvas->Root().Add<torvik::CasinoPage>(*this);
  Tutorial = &Canvas->Root().Add<TutorialController>(*this);
  HowToFight = &Canvas->Root().Add<HowToFightPage>(Desktop);
}

// Runs after the pages exist and picks what the player sees first: nothing when a fight was
// started elsewhere, the controls lesson for a new player, otherwise the home page.
void UiManager::OnStart() {
  if (!Canvas) return;
  for (LocalCountDown* c : {SpinCountDown.get(), DailyCountDown.get()}) {
    // Subscribed before Enable, so a completion raised from there would not be missed.
    c->OnComplete.Add([this] {
      if (HomePage && HomePage->ButtonFreeGift) HomePage->ButtonFreeGift->Check();
      if (HomePage) HomePage->UpdateNotify();
    });
    c->Enable();
  }
  ControlGroup->NofityButton->SetActive(false);
  if (!IsStartUpShown) return;  // the runner started a fight of its own
  HideCoinBar();
  HideControl();
  if (IsFirstPlayAllowed && Store && Store->GetInt(kFirstPlayKey, 1) != 0) {
    // A new player learns the controls and lands in the first story level without seeing the
    // home page.
    HowToFight->OnClose = [this] {
      // Cleared when the lesson is closed, not when it opens, so a player who quits in the middle
      // of it is shown it again.
      Store->SetInt(kFirstPlayKey, 0);
      StartStoryLevel(0);
    };
    HowToFight->Show();
    return;
  }
  HomePage->Show();
}

// Updates the running value first, so the choice holds for this session even without a store.
void UiManager::SetIsViberation(bool value) {
  _isViberation = value;
  if (Store) Store->SetInt(kViberationKey, value ? 1 : 0);
}

void UiManager::ShowControl() {
  if (ControlGroup) ControlGroup->ShowControl();
}

void UiManager::HideControl() {
  if (ControlGroup) ControlGroup->HideControl();
}

void UiManager::ShowCoinBar() {
  if (ObjTotalCoinBar) ObjTotalCoinBar->SetActive(true);
}

void UiManager::HideCoinBar() {
  if (ObjTotalCoinBar) ObjTotalCoinBar->SetActive(false);
}

// The mode and the level index are set before StartGame, so the fight can be built from them. The
// menus are hidden here and not by the caller, which lets the tutorial and the first start call
// this directly.
void UiManager::StartStoryLevel(int levelIndex) {
  if (!Controller) return;
  if (HomePage) HomePage->Hide();
  if (LevelPage) LevelPage->Hide();
  HideCoinBar();
  Controller->GameMode = GameMode::StoryMode;
  if (Story) Story->SetCurLevelIndex(levelIndex);
  if (Sound) Sound->PlayMusicSlot(Sound->FightMusicSlot);
  Controller->StartGame();
}

void UiManager::StartMode(GameMode mode) {
  if (!Controller) return;
  if (mode == GameMode::StoryMode) {
    // Story has its own path; it repeats the level the story is at, or the first one when there is
    // no story object.
    StartStoryLevel(Story ? Story->CurLevelIndex() : 0);
    return;
  }
  if (mode == GameMode::Tournament)
    if (GameData* profile = GameData::Instance) {
      TournamentUnlock& t = profile->TournamentUnlock;
      // The record is put in order before the fight starts: a bracket exists, an opponent is left
      // in it, and the entrant is known.
      t.EnsureBracket();
      // No opponent means the tournament is over, so a fresh bracket is made instead of starting a
      // bout against nobody.
      if (t.GetTargetSkinName() < 0) t.CreateNewData();
      // Before the first bout the player may still enter with another fighter.
      const int fighter = Controller->ForcedFighterIndex >= 0 ? Controller->ForcedFighterIndex
                                                              : profile->CurTourPlayerIndex;
      // Joining is limited to round 0; in a later round the entrant stays the one the earlier
      // bouts were fought with. A forced index of 0 or more takes precedence over the player's
      // choice.
      if (t.CurRound == 0) t.Join(fighter);
      // Copied back so that the profile's choice agrees with the record, also when a later round
      // ignored it.
      profile->CurTourPlayerIndex = t.CurPlayerIndex;
      if (eng::Trace::Global().IsOn())
        eng::Trace::Global().Event("tournament_round",
                                   {{"round", t.CurRound}, {"opponent", t.GetTargetSkinName()}});
    }
  if (HomePage) HomePage->Hide();
  if (LevelPage) LevelPage->Hide();
  HideCoinBar();
  Controller->GameMode = mode;
  if (Sound) Sound->PlayMusicSlot(Sound->FightMusicSlot);
  Controller->StartGame();
}

// Ends the fight first, then clears its screens, then opens a page. The mode is read after
// StopGame and decides which page that is; HandOffWin depends on a story win landing on the map.
void UiManager::ReturnToMenu() {
  if (Controller) {
    Controller->StopGame();
    // Resets the speed so that a slowed or halted fight does not leave the menus running at its
    // pace.
    Controller->SetTimeScale(1);
  }
  GameController::GameState = GameState::None;
  HideControl();
  if (Banner) Banner->HidePopups();
  if (PopupPage) PopupPage->Hide();
  if (Sound) Sound->PlayMusicSlot(Sound->MenuMusicSlot);
  // A story fight goes back to its map, every other mode home.
  const bool isStory = !Controller || Controller->GameMode == GameMode::StoryMode;
  if (isStory && LevelPage && Story) {
    // Marks the map to reread the records, since the fight may have opened a level.
    LevelPage::IsNeedUpdate = true;
    LevelPage->Show();
  } else if (Controller && Controller->GameMode == GameMode::Tournament && TournamentPage) {
    TournamentPage->Show();
  } else if (HomePage) {
    HomePage->Show();
  }
}

// Returns the first shown modal page in a fixed order from front to back, or null when the fight
// itself has the input. Pages that are shown but not modal are passed over.
PageBase* UiManager::TopPage() const {
  if (!Canvas) return nullptr;
  // The order matters when pages lie on each other: the controls page opens over the settings, so
  // it is listed first and back closes it before the settings.
  PageBase* pages[] = {DebugPage,
                       AdCards ? &AdCards->Card() : nullptr,
                       NotifyManager ? NotifyManager->VoSoGroup : nullptr,
                       LoadingPage,
                       LoadingPageWithCharacter,
                       ThongBaoPage,
                       ControlsPage,
                       SettingPage,
                       HowToFight,
                       Tutorial,
                       CasinoPage,
                       DailyRewardPage,
                       PopupNotifyUnlockLevel,
                       PopupPage,
                       SelectCharacterUnlockPopup,
                       LevelPage,
                       SelectCharacterPage,
                       CharacterPage,
                       TournamentPage,
                       HomePage};
  for (PageBase* p : pages)
    if (p && p->IsShown() && p->IsModal) return p;
  return nullptr;
}

// Presses a button by name within the page on top, so a button of a covered page is not found.
// With no page on top the fight's own page is searched. False means that nothing was pressed, and
// the miss is traced.
bool UiManager::Tap(std::string_view name) {
  eng::Widget* scope = TopPage();
  if (!scope) scope = GamePage;
  eng::Button* button = scope && scope->IsActive() ? FindShownButton(*scope, name) : nullptr;
  if (button && button->Click()) return true;
  if (eng::Trace::Global().IsOn())
    eng::Trace::Global().Event("tap_missed", {{"name", name}, {"page", VisiblePage()}});
  return false;
}

void UiManager::Back() {
  if (PageBase* top = TopPage()) {
    // A page that does not allow back still swallows the key, so the fight beneath it is not
    // paused.
    if (top->UseEscToBack) top->ButtonBackClick();
    return;
  }
  PauseKey();
}

// Works as a switch: with the pause popup on top it resumes, with no page on top it opens the
// pause. With another page in front it does nothing.
void UiManager::PauseKey() {
  if (!PopupPage) return;
  if (PopupPage->CurrentGroup() == PopupGroup::Pause && TopPage() == PopupPage) {
    PopupPage->ButtonResumeClick();
    return;
  }
  if (!TopPage()) PopupPage->ShowPause();
}

void UiManager::SetDeviceInUse(eng::InputDevice device) {
  // A repeated report of the same device stops here, so the trace and the key hints change on a
  // real switch alone.
  if (device == _device) return;
  _device = device;
  // Indexed by the enum's value, so the order here has to follow eng::InputDevice.
  static constexpr const char* kKinds[] = {"keyboard", "gamepad", "touch"};
  eng::Trace::Global().Event("device_in_use", {{"kind", kKinds[static_cast<int>(device)]}});
  BindingsChanged();
}

void UiManager::BindingsChanged() {
  if (ControlGroup && ControlGroup->Legend) ControlGroup->Legend->ShowDevice(_device);
  if (HowToFight) HowToFight->ShowDevice(_device);
  // The hint is rewritten just while the mask is up; ShowMask writes it anew whenever it opens.
  if (Tutorial && Tutorial->IsShown()) Tutorial->RefreshHint();
}

// Losing the focus lowers the sound and pauses a running fight. Getting it back restores the sound
// but does not resume, so the player returns to the pause popup.
void UiManager::SetWindowFocus(bool isFocused) {
  if (isFocused == _isWindowFocused) return;
  _isWindowFocused = isFocused;
  eng::Trace::Global().Event("focus", {{"state", isFocused ? "gained" : "lost"}});
  if (Sound) Sound->SetDucked(!isFocused);
  if (!isFocused && PopupPage && GameController::GameState == GameState::Playing && !TopPage())
    PopupPage->ShowPause();
}

// Names the page that has the input, else the fight's page if shown, else an empty string.
std::string UiManager::VisiblePage() const {
  if (PageBase* top = TopPage()) return top->Name;
  if (GamePage && GamePage->IsShown()) return GamePage->Name;
  return {};
}

std::string UiManager::VisiblePopup() const {
  if (!PopupPage) return {};
  return std::string(PopupPage::GroupName(PopupPage->CurrentGroup()));
}

void UiManager::OnUpdate() {
  if (!Canvas) return;
  // Unscaled time keeps the countdowns running while a fight is paused or slowed.
  const float realDt = GetScene().Time().UnscaledDeltaTime();
  for (LocalCountDown* c : {SpinCountDown.get(), DailyCountDown.get()})
    if (c) c->Update(realDt);
  ReadNavigation();
  OpenPendingScreen();
}

// Does at most one thing in a frame, in the order pause, back, confirm, move. Each of them
// returns, so a back and a confirm in the same frame cannot act on two different pages.
void UiManager::ReadNavigation() {
  if (!Controls) return;
  const float dt = GetScene().Time().UnscaledDeltaTime();
  const bool back = Controls->IsPressed(_back);
  const bool pause = Controls->IsPressed(_pause);
  PageBase* top = TopPage();
  if (!top) {
    // Forgetting the direction during a fight means that one still held when a page opens counts
    // as new and moves the focus at once.
    _navX = _navY = 0;
    if (back || pause) PauseKey();
    return;
  }
  // The pause key acts on the popup page alone, where PauseKey resumes if the pause group is
  // showing. On other pages it falls through to the checks below.
  if (pause && top == PopupPage) {
    PauseKey();
    return;
  }
  if (back || Controls->IsPressed(_dash)) {
    Back();
    return;
  }
  const bool submit = Controls->IsPressed(_submit) || Controls->IsPressed(_attack);
  // A press that comes too early is dropped, not saved for later, and the frame goes on to the
  // move keys.
  if (submit && top->ShownSeconds() >= kConfirmSettleSeconds) {
    top->PressFocused();
    return;
  }
  const int x = Direction(Controls->Axis(_moveX));
  const int y = -Direction(Controls->Axis(_moveY));  // +MoveY is up, the screen's y is down
  bool step = false;
  // A change on either axis starts over with the long delay. Going back to rest is a change too,
  // but it makes no step.
  if (x != _navX || y != _navY) {
    _navX = x;
    _navY = y;
    _navRepeat = kNavRepeatDelay;
    step = x != 0 || y != 0;
  } else if (x != 0 || y != 0) {
    // Holding a direction for 0.7 seconds gives steps at about 0, 0.4, 0.54 and 0.68. The wait is
    // set afresh each time, so one long frame gives a single step and not a burst.
    _navRepeat -= dt;
    if (_navRepeat <= 0) {
      _navRepeat = kNavRepeatEvery;
      step = true;
    }
  }
  if (!step) return;
  // A focused slider takes left and right as a change of its value; up, down and diagonals still
  // move the focus, so the player can leave it.
  if (auto* slider = dynamic_cast<VolumeSlider*>(top->Focused()); slider && x != 0 && y == 0) {
    slider->Step(x);
    return;
  }
  top->MoveFocus({static_cast<float>(x), static_cast<float>(y)});
}

// Just notes the name; OpenPendingScreen opens it from OnUpdate once the game is ready. An unknown
// name leaves the pending one as it was and puts the accepted names into the error.
bool UiManager::OpenScreen(std::string_view name, std::string& error) {
  for (const char* s : kScreens)
    if (name == s) {
      _pendingScreen = std::string(name);
      // Below 0 means the wait for a fight screen has not begun.
      _pendingSince = -1;
      return true;
    }
  error = "--screen " + std::string(name) + ": expected one of";
  for (const char* s : kScreens) error += std::string(" ") + s;
  return false;
}

void UiManager::OpenPendingScreen() {
  if (_pendingScreen.empty()) return;
  const std::string_view s = _pendingScreen;
  const bool isFightScreen = s == "pause" || s == "revive" || s == "result" || s == "gameover" ||
                             s == "complete" || s == "unlock";
  if (isFightScreen) {
    // Without a running fight the request stays pending and is tried again in the next frame.
    if (GameController::GameState != GameState::Playing) return;
    const double now = GetScene().Time().UnscaledTime();
    // The wait counts from the first frame the fight is seen playing, in real time, so slow motion
    // does not stretch it.
    if (_pendingSince < 0) _pendingSince = now;
    if (now - _pendingSince < kFightScreenDelay) return;
  }
  // The request is taken out before the screen opens, so it opens once. The view s refers to the
  // emptied string from here on, so the branches use the local copy.
  const std::string screen = std::move(_pendingScreen);
  _pendingScreen.clear();
  if (screen == "home") {
    HomePage->Show();
  } else if (screen == "levels") {
    LevelPage->Show();
  } else if (screen == "fighters") {
    CharacterPage->Show();
  } else if (screen == "select") {
    SelectCharacterPage->Show();
  } else if (screen == "granted") {
    PopupNotifyUnlockLevel->ShowPopup(1);
  } else if (screen == "tournament") {
    TournamentPage->Show();
  } else if (screen == "settings") {
    SettingPage->Show();
  } else if (screen == "controls") {
    // Both pages open, so back from the controls leads to the settings, as it does for a player.
    SettingPage->Show();
    ControlsPage->Show();
  } else if (screen == "loading") {
    LoadingPage->ShowLoading(nullptr);
  } else if (screen == "toast") {
    NotifyManager->ShowNotify("Ads are not available!");
  } else if (screen == "notice") {
    // If this fighter is already open, ShowPopup shows nothing, and with a null callback nothing
    // follows.
    int index = 1;
    ThongBaoPage->ShowPopup(index, nullptr);
  } else if (screen == "interstitial" || screen == "video") {
    AdCards->ShowAdCard(screen == "video" ? AdsType::RewardedVideo : AdsType::Interstitial, {});
  } else if (screen == "versus") {
    const GameData* profile = GameData::Instance;
    // Fighters 1 and 2 are used, so at least three entries are needed.
    if (profile && profile->CharacterInfors && profile->CharacterInfors->Items.size() > 2)
      LoadingPageWithCharacter->ShowLoading(profile->CharacterInfors->Items[1].Attackment,
                                            profile->CharacterInfors->Items[2].Attackment, nullptr);
  } else if (screen == "pause") {
    PopupPage->ShowPause();
  } else if (screen == "revive") {
    HideControl();
    // No fight has really ended here, so the state is set by hand before the popup opens.
    GameController::GameState = GameState::Gameover;
    if (FightLevel::Current) FightLevel::Current->CanRevive = false;
    PopupPage->ShowRevive();
  } else if (screen == "unlock") {
    HideControl();
    GameController::GameState = GameState::Gameover;
    // The trial marks are set before ShowResult, so they are in place for the popup that opens
    // from it.
    GameController::IsTrial = true;
    GameController::PlayerTrialIndex = 3;
    PopupPage->ShowResult([this] { PopupPage->ShowPopup(PopupGroup::Gameover); });
  } else if (screen == "result" || screen == "gameover") {
    // With nothing earned yet the fight gets 25 coins, so the popup has an amount to show; coins
    // already earned are kept.
    if (Controller && Controller->CurCoin <= 0) Controller->CurCoin = 25;
    GameController::GameState = GameState::Gameover;
    if (screen == "result")
      PopupPage->ShowResult([this] { PopupPage->ShowPopup(PopupGroup::Gameover); });
    else
      PopupPage->ShowPopup(PopupGroup::Gameover);
    HideControl();
  } else if (screen == "daily") {
    DailyRewardPage->Show();
  } else if (screen == "spin") {
    CasinoPage->Show();
  } else if (screen == "debug") {
    HomePage->Show();
    DebugPage->ActiveDebug();
    eng::Log::Info("debug: the log console shows the game's latest lines");
  } else if (screen == "howto") {
    HowToFight->Show();
  } else if (screen == "tutorial") {
    HomePage->Show();
    // Set before ShowMask, which writes the hint from Mode; at None the text would stay empty.
    Tutorial->Mode = TutorialMode::FreeGift;
    Tutorial->ShowMask(*HomePage->ButtonFreeGift, 400);
  } else if (screen == "complete") {
    // The complete popup opens with the fight's coins set to 0, unlike the result screens above.
    GameController::GameState = GameState::Complete;
    if (Controller) Controller->CurCoin = 0;
    PopupPage->ShowComplete();
  }
}

}  // namespace torvik
