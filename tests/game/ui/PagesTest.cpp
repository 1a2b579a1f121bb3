// The page framework as a player meets it: the start-up order, the pause popup, the back key on
// every page, the menu keys moving the focus and pressing, and settings that survive a restart.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "PagesFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCanvas.h"
#include "game/profile/GameData.h"
#include "game/services/SoundController.h"
#include "game/ui/ButtonCountDown.h"
#include "game/ui/ButtonSound.h"
#include "game/ui/ControlGroup.h"
#include "game/ui/FightBanner.h"
#include "game/ui/GamePage.h"
#include "game/ui/HomePage.h"
#include "game/ui/LoadingPage.h"
#include "game/ui/LoadingPageWithCharacter.h"
#include "game/ui/NotifyManager.h"
#include "game/ui/SettingPage.h"
#include "game/ui/ThongBaoPage.h"
#include "game/ui/TournamentPage.h"
#include "game/ui/VolumeSlider.h"

namespace torvik::testing {
namespace {

// Empties and recreates the directory, so the first launch on it finds no profile. The caller
// removes it at the end of the test, and names must differ between tests of one process.
std::filesystem::path FreshDir(const char* name) {
  auto dir = std::filesystem::temp_directory_path() /
             (std::string("torvik-pages-") + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

TEST(StartUp, TheFirstLaunchFightsLevelOneAtOnceAndTheNextShowsTheHomePage) {
  // Both games run on this one directory; the block around the first ends it before the second
  // starts, which makes the second a restart.
  const auto dir = FreshDir("startup");
  {
    auto f = PagesFight::StartUp(dir);
    f->h.Tick();
    ASSERT_TRUE(f->h.Tap("ButtonGotIt")) << "the controls come first";
    ASSERT_TRUE(f->RunUntilPlaying());
    EXPECT_EQ(f->lm().CurLevelIndex(), 0);
    EXPECT_FALSE(f->ui().HomePage->IsShown());
    f->h.Tick();
    EXPECT_TRUE(f->ui().GamePage->IsShown());
    // The default 1 stands in for a key that was not written, so 0 proves that the launch stored
    // it.
    EXPECT_EQ(f->h.Store().GetInt("t_FirstPlay", 1), 0);
  }
  {
    auto f = PagesFight::StartUp(dir);
    f->h.Tick(2);
    EXPECT_TRUE(f->ui().HomePage->IsShown());
    EXPECT_EQ(f->ui().VisiblePage(), "HomePage");
    EXPECT_NE(GameController::GameState, GameState::Playing);
    ASSERT_TRUE(f->h.Tap("ButtonStory"));
    ASSERT_TRUE(f->ui().LevelPage->IsShown()) << "the story goes through the level map";
    ASSERT_TRUE(f->h.Tap("Level 1"));
    ASSERT_TRUE(f->h.Tap("ButtonFight"));
    EXPECT_TRUE(f->RunUntilPlaying()) << "the home page leads into the story";
  }
  std::filesystem::remove_all(dir);
}

TEST(Pause, TheHudButtonPausesThroughASlowMotionAndBackResumes) {
  PagesFight f;
  ASSERT_TRUE(f.RunUntilPlaying());
  // Started before the pause, so that the moment it gives the time scale back falls inside the
  // pause.
  f.gc().SlowAndZoomCameraEffect();
  f.h.Tick(3);
  ASSERT_TRUE(f.h.Tap("ButtonPause"));
  EXPECT_EQ(f.group(), PopupGroup::Pause);
  EXPECT_EQ(GameController::GameState, GameState::Playing) << "a pause keeps the game state";
  // The pause is a time scale of 0, not a game state, so RunUntilPlaying() would take a paused
  // fight for a running one.
  EXPECT_EQ(f.h.Scene().Time().TimeScale(), 0);
  EXPECT_FALSE(f.ui().ControlGroup->IsControlShown());
  f.h.RunSeconds(2);  // past the moment the slow motion would lift the time scale again
  EXPECT_EQ(f.h.Scene().Time().TimeScale(), 0) << "the slow motion must not undo the pause";
  f.h.Press("Back");
  f.h.Tick(2);
  EXPECT_FALSE(f.popup().IsShown());
  EXPECT_EQ(f.h.Scene().Time().TimeScale(), 1);
  EXPECT_TRUE(f.ui().ControlGroup->IsControlShown());
  f.h.Press("Pause");
  f.h.Tick(2);
  EXPECT_EQ(f.group(), PopupGroup::Pause) << "the pause key opens it too";
  f.h.Press("Pause");
  f.h.Tick(2);
  EXPECT_FALSE(f.popup().IsShown()) << "and closes it";
}

TEST(Pause, NothingPausesOutsideARunningFight) {
  PagesFight f;
  ASSERT_TRUE(f.RunUntilPlaying());
  GameController::GameState = GameState::Complete;
  // The result is left unread: whether the tap finds a button does not matter, just that no popup
  // and no stopped clock follow.
  f.h.Tap("ButtonPause");
  EXPECT_FALSE(f.popup().IsShown());
  EXPECT_EQ(f.h.Scene().Time().TimeScale(), 1);
}

// HasReplay splits the modes: story shows Replay and Menu, the others a quit button in their
// place. Quit is compared for the latter alone, so the story row leaves it empty.
struct ModePause {
  GameMode Mode;
  const char* Title;
  const char* Quit;
  bool HasReplay;
};

class PausePerMode : public ::testing::TestWithParam<ModePause> {};

TEST_P(PausePerMode, ShowsTheButtonsOfItsMode) {
  const ModePause& c = GetParam();
  PagesFight f;
  ASSERT_TRUE(f.RunUntilPlaying());
  // The mode is changed on a running story fight. It has to be set before ShowPause(), since title
  // and buttons are checked right after that call, without a tick.
  f.gc().GameMode = c.Mode;
  f.popup().ShowPause();
  EXPECT_EQ(f.popup().TitlePause->String(), c.Title);
  EXPECT_EQ(f.popup().btnReplayOnPause->IsActive(), c.HasReplay);
  EXPECT_EQ(f.popup().bttMenuOnPause->IsActive(), c.HasReplay);
  EXPECT_EQ(f.popup().btnQuitTournament->IsActive(), !c.HasReplay);
  if (!c.HasReplay) {
    auto* label = dynamic_cast<eng::Text*>(f.popup().btnQuitTournament->Find("Label"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->String(), c.Quit);
    ASSERT_TRUE(f.h.Tap("ButtonQuitTournament"));
    f.h.Tick();
    // Quitting a bout leads to the menus: the bracket for a tournament, home for the others.
    PageBase* menu = c.Mode == GameMode::Tournament ? static_cast<PageBase*>(f.ui().TournamentPage)
                                                    : f.ui().HomePage;
    EXPECT_TRUE(menu->IsShown());
    // Quitting has to give the clock back, or the menus and the next fight would inherit the
    // pause's time scale of 0.
    EXPECT_EQ(f.h.Scene().Time().TimeScale(), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PausePerMode,
    ::testing::Values(ModePause{GameMode::StoryMode, "LEVEL 1", "", true},
                      ModePause{GameMode::Tournament, "PAUSE", "QUIT TOURNAMENT", false},
                      ModePause{GameMode::Venus, "PAUSE", "QUIT VENUS", false},
                      ModePause{GameMode::Training, "PAUSE", "QUIT TRAINING", false}));

TEST(BackKey, EveryPageHasItsWayBack) {
  // Without a started fight the pages can be shown by hand, one after the other, with no popup of
  // a fight in between.
  PagesFight f(AdsFill::None, {}, false);
  UiManager& ui = f.ui();
  auto back = [&] {
    f.h.Press("Back");
    f.h.Tick(2);
  };
  ui.HomePage->Show();
  back();
  EXPECT_TRUE(ui.HomePage->IsShown()) << "home has no back";
  ui.SettingPage->Show();
  back();
  EXPECT_FALSE(ui.SettingPage->IsShown());
  EXPECT_TRUE(ui.HomePage->IsShown());

  int closed = 0;
  ui.ThongBaoPage->ShowPopup(1, [&] { ++closed; });
  ASSERT_TRUE(ui.ThongBaoPage->IsShown());
  back();
  EXPECT_FALSE(ui.ThongBaoPage->IsShown());
  EXPECT_EQ(closed, 1);
  // Called directly, as the popup is hidden by now and has no button to tap.
  ui.ThongBaoPage->ButtonOkClick();
  EXPECT_EQ(closed, 1) << "a second OK does nothing";

  const int coins = GameData::TotalCoin();
  ui.NotifyManager->ShowRewardVoSo();
  back();
  EXPECT_FALSE(ui.NotifyManager->VoSoGroup->IsShown());
  EXPECT_EQ(GameData::TotalCoin(), coins + NotifyManager::kFreeCoins);
  back();
  EXPECT_EQ(GameData::TotalCoin(), coins + NotifyManager::kFreeCoins) << "granted once";

  int closes = 0;
  // The second of the three callbacks is the one run on closing; the other two are null, and the
  // back key has to get along without them.
  ui.AdCards->ShowAdCard(AdsType::RewardedVideo, {nullptr, [&] { ++closes; }, nullptr});
  back();
  EXPECT_FALSE(ui.AdCards->IsAdCardShown());
  EXPECT_EQ(closes, 1);
}

TEST(BackKey, OnThePopupsItResumesDeclinesClaimsAndLeaves) {
  PagesFight f(AdsFill::None);
  ASSERT_TRUE(f.RunUntilPlaying());
  f.popup().ShowPause();
  f.h.Press("Back");
  f.h.Tick(2);
  EXPECT_FALSE(f.popup().IsShown());
  GameController::GameState = GameState::Gameover;
  f.popup().ShowRevive();
  f.h.Press("Back");
  f.h.Tick(2);
  EXPECT_TRUE(f.ui().Banner->PreGameover->IsActive()) << "declined: the K.O. overlay";
  // Declining leads through the K.O. overlay to the game-over popup by itself, so the test waits
  // up to four seconds and presses nothing.
  ASSERT_TRUE(f.RunUntilGroup(PopupGroup::Gameover, 4));
  f.h.Press("Back");
  f.h.Tick(2);
  EXPECT_TRUE(f.ui().LevelPage->IsShown()) << "a story fight goes back to its map";
}

TEST(MenuKeys, ArrowsMoveTheFocusAndConfirmPressesIt) {
  PagesFight f(AdsFill::None);
  ASSERT_TRUE(f.RunUntilPlaying());
  f.popup().ShowPause();
  f.h.Tick(2);
  ASSERT_NE(f.popup().Focused(), nullptr);
  EXPECT_EQ(f.popup().Focused()->Name, "ButtonResume");
  // A short hold: the focus has to end one button down, on Replay, and not run on through the
  // list.
  f.h.Axis("MoveY", -1, 0.1);  // down
  f.h.Tick(8);
  EXPECT_EQ(f.popup().Focused()->Name, "ButtonReplay");
  // A popup ignores a confirm press right after it opens, as the next test shows with Attack, so
  // Submit comes after a wait.
  f.h.RunSeconds(0.4);
  f.h.Press("Submit");
  f.h.Tick(2);
  EXPECT_FALSE(f.popup().IsShown()) << "replay pressed by the confirm key";
  EXPECT_TRUE(f.RunUntilPlaying());
}

TEST(MenuKeys, AHammeredAttackDoesNotPressAPopupThatJustOpened) {
  PagesFight f(AdsFill::None);
  ASSERT_TRUE(f.RunUntilPlaying());
  f.popup().ShowPause();
  // Pressed with no tick after ShowPause(), as early as a press can come. Half a second later the
  // same key closes the popup through the focused Resume.
  f.h.Press("Attack");
  f.h.Tick(2);
  EXPECT_EQ(f.group(), PopupGroup::Pause);
  f.h.RunSeconds(0.5);
  f.h.Press("Attack");
  f.h.Tick(2);
  EXPECT_FALSE(f.popup().IsShown()) << "later, Attack confirms the focused Resume";
}

TEST(Settings, SwitchesAndVolumesSurviveARestart) {
  // Three launches share the directory: the first gets the controls card out of the way, the
  // second changes the settings, the third reads them back.
  const auto dir = FreshDir("settings");
  {
    // The first launch, out of the way: its controls card, then its fight.
    auto f = PagesFight::StartUp(dir);
    f->h.Tick();
    ASSERT_TRUE(f->h.Tap("ButtonGotIt"));
  }
  {
    auto f = PagesFight::StartUp(dir);
    f->h.Tick();
    ASSERT_TRUE(f->h.Tap("ButtonSetting"));
    ASSERT_TRUE(f->ui().SettingPage->IsShown());
    f->h.Tap("ButtonSound");
    f->h.Tap("ButtonMusic");
    f->h.Tap("ButtonViberation");
    f->ui().SettingPage->MusicVolume->SetValue(0.3f);
    // 0.05 lies under the 0.1 limit, so the two readings differ: SfxVolume() gives 0 while the
    // store keeps 0.05. Storing the played value instead would lose the slider's position.
    f->ui().SettingPage->SfxVolume->SetValue(0.05f);
    EXPECT_FALSE(SoundController::IsSoundOn());
    EXPECT_FALSE(f->ui().IsViberation());
    EXPECT_EQ(SoundController::SfxVolume(), 0) << "below 0.1 plays as silence";
  }
  {
    auto f = PagesFight::StartUp(dir);
    EXPECT_FALSE(SoundController::IsSoundOn());
    EXPECT_FALSE(SoundController::IsMusicOn());
    EXPECT_FALSE(f->ui().IsViberation());
    EXPECT_NEAR(SoundController::BgmVolume(), 0.3f, 1e-5f);
    EXPECT_NEAR(f->h.Store().GetFloat("SfxVolume", 1), 0.05f, 1e-5f) << "stored as given";
    EXPECT_FALSE(f->gc().Seams.IsViberation()) << "the fight asks before every vibration";
    f->h.Tap("ButtonSetting");
    f->h.Tick();
    // The switch on the page has to show the restored setting too, not a default of its own.
    EXPECT_FALSE(f->ui().SettingPage->SoundButton->state);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace torvik::testing

namespace torvik::testing {
namespace {

TEST(Loading, TheScreenEndsAfterOnePointTwoSecondsWithItsContinuationFirst) {
  PagesFight f(AdsFill::None, {}, false);
  LoadingPage& page = *f.ui().LoadingPage;
  // Set inside the callback, because after the two seconds the page is gone and the order of the
  // two events could no longer be seen.
  bool wasShownAtEnd = false;
  int calls = 0;
  const double start = f.h.UnscaledNow();
  double at = -1;
  page.ShowLoading([&] {
    ++calls;
    wasShownAtEnd = page.IsShown();
    at = f.h.UnscaledNow() - start;
  });
  f.h.RunSeconds(2);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(wasShownAtEnd) << "the continuation runs before the page goes";
  EXPECT_FALSE(page.IsShown());
  EXPECT_NEAR(at, LoadingPage::kFillSeconds + LoadingPage::kFadeSeconds, 0.05);
  EXPECT_EQ(page.TxtPercent->String(), "100%");
}

TEST(Loading, TheBoutScreenGoesAfterTwoRealSecondsAndThenStartsTheBout) {
  PagesFight f(AdsFill::None, {}, false);
  auto& page = *f.ui().LoadingPageWithCharacter;
  f.h.Scene().Time().SetTimeScale(0);  // real time: a paused clock does not hold it
  // Starts as true, the failing value, so the last check passes only if the callback ran and found
  // the page gone.
  bool wasShown = true;
  int calls = 0;
  page.ShowLoading({}, {}, [&] {
    ++calls;
    wasShown = page.IsShown();
  });
  // 1.9 s and then 0.2 s more put the two seconds between the checks: not called at 1.9, called
  // once by 2.1.
  f.h.RunSeconds(1.9);
  EXPECT_EQ(calls, 0);
  f.h.RunSeconds(0.2);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(wasShown) << "the page goes, then the bout starts";
}

TEST(Toast, ASecondToastReplacesTheFirstAndRestartsItsTime) {
  PagesFight f(AdsFill::None, {}, false);
  NotifyManager& n = *f.ui().NotifyManager;
  n.ShowComingSoon();
  // The second toast comes 1.5 s into the first. At the next check kToastSeconds + 1.4 s have
  // passed since the first, so a timer left over from it would have hidden the toast by then.
  f.h.RunSeconds(1.5);
  n.ShowAdsAreNotAvailable();
  EXPECT_EQ(n.TxtContent->String(), "Ads are not available!");
  f.h.RunSeconds(NotifyManager::kToastSeconds - 0.1);
  EXPECT_TRUE(n.IsToastShown()) << "a full toast time from the second call";
  f.h.RunSeconds(0.2);
  EXPECT_FALSE(n.IsToastShown());
}

TEST(FreeCoins, WithoutAVideoTheButtonToastsAndWithOneTheCoinsComeOnClosing) {
  // The network fills here, but its first answer takes a while, so a tap right after the start
  // finds no video and gets the toast.
  PagesFight f(AdsFill::Fill, {}, false);
  f.ui().HomePage->Show();
  f.h.Tick();
  ASSERT_TRUE(f.h.Tap("ButtonFreeVoSo"));
  EXPECT_EQ(f.ui().NotifyManager->TxtContent->String(), "Ads are not available!");
  ASSERT_TRUE(f.RunUntilRewardReady());
  const int coins = GameData::TotalCoin();
  ASSERT_TRUE(f.h.Tap("ButtonFreeVoSo"));
  // The video has to run out before its close button can be tapped; the 0.2 s is margin.
  f.h.RunSeconds(AdCardPage::kVideoSeconds + 0.2);
  ASSERT_TRUE(f.h.Tap("ButtonCloseAd"));
  EXPECT_TRUE(f.ui().NotifyManager->VoSoGroup->IsShown());
  EXPECT_EQ(GameData::TotalCoin(), coins) << "granted on closing the popup, not before";
  ASSERT_TRUE(f.h.Tap("ButtonCloseVoSo"));
  EXPECT_EQ(GameData::TotalCoin(), coins + NotifyManager::kFreeCoins);

  // Then the button rests, counting its whole seconds down, and comes back by itself.
  ButtonCountDown& rest = *f.ui().HomePage->FreeCoinsCountDown;
  EXPECT_FALSE(rest.CanUse);
  EXPECT_EQ(rest.Txt->String(), std::to_string(static_cast<int>(rest.MaxTime)));
  f.h.RunSeconds(1.5);
  // The text drops fractions: with a MaxTime of 60, say, 58.5 s are left after 1.5 s and it reads
  // 58, which is MaxTime - 2.
  EXPECT_EQ(rest.Txt->String(), std::to_string(static_cast<int>(rest.MaxTime) - 2));
  EXPECT_FALSE(f.h.Tap("ButtonFreeVoSo")) << "resting: no second video";
  // 1.5 s of the rest have gone already, so a full MaxTime more ends past it.
  f.h.RunSeconds(rest.MaxTime);
  EXPECT_TRUE(rest.CanUse);
  EXPECT_TRUE(rest.Txt->String().empty());

  // Rested, it pays again, and its card takes a mouse click as well as a tap.
  ASSERT_TRUE(f.RunUntilRewardReady());
  ASSERT_TRUE(f.h.Tap("ButtonFreeVoSo"));
  f.h.RunSeconds(AdCardPage::kVideoSeconds + 0.2);
  ASSERT_TRUE(f.h.Tap("ButtonCloseAd"));
  f.h.Tick();
  ASSERT_TRUE(f.ui().NotifyManager->VoSoGroup->IsShown());
  eng::Widget* collect = f.ui().NotifyManager->VoSoGroup->Find("ButtonCloseVoSo");
  ASSERT_NE(collect, nullptr);
  eng::UiCanvas& canvas = *f.ui().Canvas;
  f.h.RunSeconds(0.5);
  // Rect() is in reference units and the pointer works in view coordinates, so the centre is
  // converted first. Down and up share pointer id 1 with a tick between them, which makes them one
  // click.
  canvas.PointerDown(1, canvas.ReferenceToView(collect->Rect().Center()));
  f.h.Tick();
  canvas.PointerUp(1);
  f.h.Tick();
  EXPECT_FALSE(f.ui().NotifyManager->VoSoGroup->IsShown());
  // `coins` is still the sum from before the first video, hence two grants.
  EXPECT_EQ(GameData::TotalCoin(), coins + 2 * NotifyManager::kFreeCoins);
}

}  // namespace
}  // namespace torvik::testing
