// The free rewards as a player meets them: the countdowns across restarts and clock changes,
// the daily reward claimed once a day and kept through a kill, the lucky spin drawing by weight
// and stopping on the drawn segment, and prizes that stay granted.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>

#include "PagesFixture.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/Random.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/profile/Catalog.h"
#include "game/profile/CatalogLoader.h"
#include "game/profile/GameData.h"
#include "game/ui/ButtonGift.h"
#include "game/ui/CasinoPage.h"
#include "game/ui/DailyRewardPage.h"
#include "game/ui/HomePage.h"
#include "game/ui/LocalCountDown.h"
#include "game/ui/SpinWheel.h"

namespace torvik::testing {
namespace {

using std::chrono::seconds;

// The process id in the name keeps two test runs on one machine apart. The caller owns the
// directory and removes it at the end of its test.
std::filesystem::path FreshDir(const char* name) {
  auto dir = std::filesystem::temp_directory_path() /
             (std::string("torvik-rewards-") + name + "-" + std::to_string(::getpid()));
  // A process id can come round again, so a directory left by an earlier run is removed first; its
  // stored days and countdowns would otherwise be read as this test's.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// A fixed wall clock that tests move by hand; cleared afterwards.
class FixedClock : public ::testing::Test {
 protected:
  void SetUp() override {
    // LocalClock::Global() is one object for the whole process, so the time set here reaches the
    // countdowns without being handed to them. TearDown has to clear it, or later tests would run
    // on a stopped clock.
    eng::LocalClock::Global().SetFixedNow(std::chrono::system_clock::time_point{} +
                                          seconds(1'800'000'000));
  }
  void TearDown() override {
    eng::LocalClock::Global().ClearFixedNow();
    std::filesystem::remove_all(_dir);
  }
  // The fixed clock stands still between calls, so a test decides to the second how long the game
  // was closed. A negative step turns the date back.
  static void Move(seconds by) { eng::LocalClock::Global().AdvanceFixedNow(by); }
  // `s` seconds of play: the frames tick the countdown while the wall clock moves with them.
  static void Play(LocalCountDown& c, int s) {
    // Steps of one second, with the clock moved before Update, keep the frame time and the wall
    // clock in agreement. Calling Move alone stands for time that passes with the game closed.
    for (int i = 0; i < s; ++i) {
      Move(seconds(1));
      c.Update(1.f);
    }
  }
  // Declared before the store because members are built in this order and the store's path is made
  // from _dir.
  std::filesystem::path _dir = FreshDir("clock");
  eng::SettingsStore store{_dir / "profile.db"};
};

// ---- catalogues -----------------------------------------------------------------------------

TEST(RewardCatalogue, TheShippedDaysEndOnAFighterAndTheWheelHasOneRemoveAdsSegment) {
  // The rules are checked on the shipped files, not on a table written here, so a content change
  // that breaks one of them fails this test.
  auto catalog = CatalogLoader::LoadDirectory(CatalogLoader::DefaultDirectory());
  ASSERT_TRUE(catalog.IsOk()) << catalog.Error;
  const auto& days = catalog.Value->DailyInfor.Items;
  ASSERT_EQ(days.size(), 7u);
  EXPECT_EQ(days.back().Type, DailyType::CHARACTER);
  const auto& wheel = catalog.Value->CasinoRewardConfigs;
  ASSERT_EQ(wheel.List1.size(), 8u);
  int removeAds = 0, sum = 0;
  for (const auto& c : wheel.List1) {
    // The comparison adds 0 or 1, which makes removeAds the number of such segments.
    removeAds += c.RewardType == RewardType::RemoveAds;
    sum += c.RandomValue;
  }
  EXPECT_EQ(removeAds, 1);
  EXPECT_EQ(sum, CasinoRewardConfigs::TotalWeight);
  // Every spin lasts 3 to 5 seconds.
  for (int id = 0; id < 8; ++id) {
    // The turn grows by 45 degrees with each segment, so ids 0 and 7 are the extremes: 4320 /
    // Speed and 4635 / Speed. Both limits hold only for a Speed from 927 (4635 / 5) to 1440 (4320
    // / 3).
    const float s = (720 + 3600 + 45.f * static_cast<float>(id)) / wheel.Speed;
    EXPECT_GE(s, 3.f);
    EXPECT_LE(s, 5.f);
  }
}

TEST(RewardCatalogue, AContentMistakeIsRefusedWithTheFileThePathAndTheValue) {
  struct Case {
    bool IsSpin;
    const char* Text;
    const char* Expected;
  };
  // Each text holds one mistake, so the message can only come from the rule under test. The two
  // spin cases with a wrong prize have weights of 50000 + 50000 = 100000, which keeps the sum
  // check quiet; the 90000 case has prizes without fault.
  const Case cases[] = {
      {false, R"({"CountDownSeconds":60,"Items":[{"Type":7,"Reward":1}]})",
       "daily.json: /Items/0/Type: daily kind 7 does not exist"},
      {false, R"({"CountDownSeconds":60,"Items":[{"Type":2,"Reward":18}]})",
       "daily.json: /Items/0/Reward: fighter 18 is not in the fighter catalogue (0..17)"},
      {false, R"({"CountDownSeconds":60,"Items":[]})",
       "daily.json: /Items: the daily reward needs"},
      {false, R"({"CountDownSeconds":60,"Items":[{"Type":0,"Reward":0}]})",
       "daily.json: /Items/0/Reward: an amount must be above 0, got 0"},
      {true,
       R"({"Speed":900,"FreeSpinSeconds":60,"List1":[{"RandomValue":50000,"RewardValue":5,"RewardType":0},{"RandomValue":40000,"RewardValue":5,"RewardType":1}]})",
       "spin.json: /List1: the weights (RandomValue) add up to 90000, not 100000"},
      {true,
       R"({"Speed":900,"FreeSpinSeconds":60,"List1":[{"RandomValue":50000,"RewardValue":-1,"RewardType":2},{"RandomValue":50000,"RewardValue":5,"RewardType":0}]})",
       "spin.json: /List1/0/RewardValue: fighter -1 is not in the fighter catalogue"},
      {true,
       R"({"Speed":900,"FreeSpinSeconds":60,"List1":[{"RandomValue":50000,"RewardValue":1,"RewardType":4},{"RandomValue":50000,"RewardValue":5,"RewardType":0}]})",
       "spin.json: /List1/0/RewardType: prize kind 4 does not exist"},
      {true, R"({"Speed":900,"FreeSpinSeconds":60,"Lists":[]})",
       "spin.json: /: missing field \"List1\""},
  };
  for (const Case& c : cases) {
    // The 18 is the number of fighters given to the parser, so 17 is the last valid id and the
    // Reward of 18 above is the first one refused.
    const std::string error =
        c.IsSpin ? CatalogLoader::ParseCasinoRewardConfigs(c.Text, "spin.json", 18).Error
                 : CatalogLoader::ParseDailyInfor(c.Text, "daily.json", 18).Error;
    // A substring is enough, which lets an expected text stop before the end of the message. The
    // case's own text is printed because the loop reports every failure from this one line.
    EXPECT_NE(error.find(c.Expected), std::string::npos) << c.Text << "\n  gave: " << error;
  }
}

// ---- countdowns ------------------------------------------------------------------------------

using CountDown = FixedClock;

TEST_F(CountDown, StartedItCompletesAfterItsLengthAndClosedItKeepsRunningByTheClock) {
  LocalCountDown c("DailyCountDown", &store, 60);
  EXPECT_TRUE(c.Done()) << "nothing stored: a reward is ready";
  // Counted rather than flagged, so a completion that fired twice would show as 2.
  int completions = 0;
  c.OnComplete.Add([&] { ++completions; });
  c.StartCountDown(true);
  Play(c, 59);
  EXPECT_FALSE(c.Done());
  Play(c, 1);
  EXPECT_TRUE(c.Done());
  EXPECT_EQ(completions, 1);

  // The same object is started a second time after it completed, so a countdown has to be reusable
  // for the next reward.
  c.StartCountDown(true);
  Play(c, 20);
  c.Disable();
  Move(seconds(50));
  // A second object on the same name and store stands for the restarted game: what it knows can
  // only come from the stored values and the clock.
  LocalCountDown again("DailyCountDown", &store, 60);
  again.Enable();
  EXPECT_TRUE(again.Done()) << "20 s played and 50 s closed is past the 60 s";
}

TEST_F(CountDown, AGameKilledWithoutWarningComesBackWhereItWas) {
  {
    LocalCountDown c("SpinCountDown", &store, 600);
    c.StartCountDown(true);
    // The object simply goes out of scope, so the values must have been stored while it ran; a
    // countdown that saved only in Disable would lose these 100 seconds.
    Play(c, 100);
    // No Disable: the phone killed the game.
  }
  Move(seconds(30));
  LocalCountDown c("SpinCountDown", &store, 600);
  c.Enable();
  EXPECT_FALSE(c.Done()) << "the reward just taken is not ready again";
  // 600 less 100 played, 30 closed and 1 for the tick on coming back is 469, with one second of
  // play either way.
  EXPECT_NEAR(c.SecondsLeft(), 600 - 100 - 30 - 1, 1);
}

TEST_F(CountDown, AClockSetBackGivesNoTimeAndSettingItForwardAgainGainsNothing) {
  LocalCountDown c("DailyCountDown", &store, 3 * 3600);
  c.StartCountDown(true);
  Play(c, 600);
  c.Disable();
  const int left = c.SecondsLeft();
  Move(-seconds(24 * 3600));  // the player turns the date back a day
  LocalCountDown back("DailyCountDown", &store, 3 * 3600);
  back.Enable();
  // The clock now reads almost a day before the stored moment. That negative gap counts as
  // nothing, and the one second that goes is the tick made on Enable.
  EXPECT_EQ(back.SecondsLeft(), left - 1) << "not faster, not backwards";
  Play(back, 60);
  back.Disable();
  // The clock stood at 60 seconds past the turned-back date, so this jump lands 65 seconds after
  // the first Disable. Counted in full, its 86405 seconds would finish a countdown of 10800.
  Move(seconds(24 * 3600 + 5));  // and forward to the true date again
  LocalCountDown forward("DailyCountDown", &store, 3 * 3600);
  forward.Enable();
  EXPECT_FALSE(forward.Done()) << "going back and forth must not end the countdown";
  // Only 60 seconds of play and 5 seconds of real absence may be missing; the margin of 3 covers
  // the extra tick of each restart.
  EXPECT_NEAR(forward.SecondsLeft(), left - 60 - 5, 3);
}

TEST_F(CountDown, AClockSetForwardEndsItOnceAndTheNextTakesItsWholeLength) {
  LocalCountDown c("DailyCountDown", &store, 3600);
  c.StartCountDown(true);
  Play(c, 10);
  c.Disable();
  // Two days are 172800 seconds, far beyond the 3600 of the countdown, so it ends. The test
  // accepts this and looks at what the next countdown does.
  Move(seconds(2 * 24 * 3600));
  LocalCountDown jumped("DailyCountDown", &store, 3600);
  jumped.Enable();
  ASSERT_TRUE(jumped.Done());
  jumped.StartCountDown(true);  // claimed in the future
  Play(jumped, 5);
  jumped.Disable();
  Move(-seconds(2 * 24 * 3600));  // back to the true date
  LocalCountDown real("DailyCountDown", &store, 3600);
  real.Enable();
  EXPECT_FALSE(real.Done());
  // After the way back the stored moment lies two days ahead of the clock. The new countdown must
  // have lost only its 5 seconds of play and a few ticks, hence the floor of 3590.
  EXPECT_GE(real.SecondsLeft(), 3600 - 10);
}

TEST_F(CountDown, StoredNonsenseReadsAsTheSafeValue) {
  store.SetInt("DailyCountDownd", 0);
  store.SetString("DailyCountDownl", "yesterday-ish");
  // The store keeps a countdown under its name plus one letter. The text under l cannot be read as
  // a moment, and the count under c is cut to the length of 100, from which Enable takes one tick:
  // 99.
  store.SetInt("DailyCountDownc", 999999);
  LocalCountDown c("DailyCountDown", &store, 100);
  c.Enable();
  EXPECT_FALSE(c.Done());
  EXPECT_EQ(c.SecondsLeft(), 99) << "an unreadable moment is now, a count beyond the length is it";
}

TEST(CountDownText, ShowsMinutesBelowAnHourAndWholeHoursAbove) {
  // One second goes at the start, so 3600 shows 3599 as 59:59 and 3602 shows 3601 as 1:00:01.
  // 90001 leaves 90000, which stays 25 hours and does not turn into days.
  const std::pair<int, const char*> cases[] = {
      {60, "0:59"}, {3600, "59:59"}, {3602, "1:00:01"}, {90001, "25:00:00"}};
  for (auto [length, text] : cases) {
    // With a null store the countdown still runs; it just has nowhere to keep its state.
    LocalCountDown c("X", nullptr, length);
    c.StartCountDown(true);  // one tick at once
    EXPECT_EQ(c.GetTime(), text);
  }
}

// ---- daily reward ----------------------------------------------------------------------------

// A game on the profile in `dir` that has played its first fight, sitting on the home page.
std::unique_ptr<PagesFight> HomeOn(const std::filesystem::path& dir) {
  {
    // The inner block closes this store before StartUp opens the same profile, so the game reads
    // the value from disk and two stores never hold the file at once.
    eng::SettingsStore store(dir / "profile.db");
    store.SetInt("t_FirstPlay", 0);
  }
  auto f = PagesFight::StartUp(dir);
  f->h.Tick(2);
  return f;
}

TEST(DailyReward, AFreshPlayerClaimsDayOneOnceAndTheClaimSurvivesAKill) {
  // The later step moves the time by an offset on the running clock, so a time set by hand in the
  // shared clock must not be in force.
  eng::LocalClock::Global().ClearFixedNow();
  const auto dir = FreshDir("daily");
  int coins = 0;
  {
    auto f = HomeOn(dir);
    ButtonGift& gift = *f->ui().HomePage->ButtonFreeGift;
    ASSERT_TRUE(gift.Container->IsActive()) << "a fresh install has both rewards ready";
    EXPECT_EQ(gift.State, ButtonGiftState::DailyReward) << "the daily reward wins";
    ASSERT_TRUE(f->h.Tap("ButtonFreeGift"));
    ASSERT_TRUE(f->ui().DailyRewardPage->IsShown());
    // Read just before the claim and kept outside the block, because the same number is compared
    // again after the restart.
    coins = GameData::TotalCoin();
    ASSERT_TRUE(f->h.Tap("ButtonClaim"));
    EXPECT_EQ(GameData::TotalCoin(), coins + 100);
    EXPECT_FALSE(f->ui().DailyRewardPage->IsShown());
    // The stored day counts from 0 and names the next reward: 1 after the first claim means day
    // two is waiting.
    EXPECT_EQ(f->h.Store().GetInt("DailyCountDay", 0), 1);
    EXPECT_FALSE(f->ui().DailyCountDown->Done());
    EXPECT_EQ(gift.State, ButtonGiftState::FreeSpin) << "the gift moves on to the free spin";
    // Opened again the same day, the page shows the countdown, not a second claim.
    f->ui().DailyRewardPage->Show();
    f->h.Tick();
    // Tap returns false when the button cannot be pressed, so this line checks the page and the
    // next one checks that nothing was paid.
    EXPECT_FALSE(f->h.Tap("ButtonClaim"));
    EXPECT_EQ(GameData::TotalCoin(), coins + 100);
    EXPECT_TRUE(f->ui().DailyRewardPage->TxtTime->IsActive());
  }  // killed: the harness goes without a word
  {
    auto f = HomeOn(dir);
    EXPECT_EQ(GameData::TotalCoin(), coins + 100);
    EXPECT_EQ(f->h.Store().GetInt("DailyCountDay", 0), 1);
    EXPECT_FALSE(f->ui().DailyCountDown->Done()) << "the day claimed stays claimed";
  }
  // A day later (a run with the clock moved on) day two is ready: diamonds.
  eng::LocalClock::Global().SetOffset(seconds(24 * 3600 + 60));
  {
    auto f = HomeOn(dir);
    EXPECT_TRUE(f->ui().DailyCountDown->Done());
    const int diamonds = GameData::TotalDiamond();
    f->ui().DailyRewardPage->Show();
    f->h.Tick();
    ASSERT_TRUE(f->h.Tap("ButtonClaim"));
    EXPECT_EQ(GameData::TotalDiamond(), diamonds + 5);
    EXPECT_EQ(f->h.Store().GetInt("DailyCountDay", 0), 2);
  }
  // The offset belongs to the process-wide clock and would make the tests that follow run a day
  // ahead.
  eng::LocalClock::Global().SetOffset(seconds(0));
  std::filesystem::remove_all(dir);
}

TEST(DailyReward, TheLastDayGivesItsFighterWithoutADoubleAndTheCycleStartsOver) {
  const auto dir = FreshDir("daily-last");
  {
    eng::SettingsStore store(dir / "profile.db");
    // Day 6, counted from 0, is the last of the seven shipped days, the one that gives a fighter.
    store.SetInt("DailyCountDay", 6);
  }
  auto f = HomeOn(dir);
  DailyRewardPage& page = *f->ui().DailyRewardPage;
  page.Show();
  f->h.Tick();
  EXPECT_FALSE(page.ButtonClaimX2->IsActive()) << "a fighter is not doubled";
  EXPECT_FALSE(GameData::Instance->CharacterUnlock.IsOpen(16));
  ASSERT_TRUE(f->h.Tap("ButtonClaim"));
  EXPECT_TRUE(GameData::Instance->CharacterUnlock.IsOpen(16));
  // The cycle goes from 6 back to 0. The default of -1 keeps a missing key from passing as a
  // stored 0.
  EXPECT_EQ(f->h.Store().GetInt("DailyCountDay", -1), 0);
  // The game goes before its directory does, since it still works on the profile in there.
  f.reset();
  std::filesystem::remove_all(dir);
}

TEST(DailyReward, AStoredDayOutsideTheCycleIsDayOne) {
  const auto dir = FreshDir("daily-bad");
  {
    eng::SettingsStore store(dir / "profile.db");
    // 41 lies outside 0..6 and must read as 0. Wrapping it would give 41 % 7 = 6, the fighter's
    // day, so the 100 coins below also rule that out.
    store.SetInt("DailyCountDay", 41);
    store.SetInt("GiftStateIndex", 9);
  }
  auto f = HomeOn(dir);
  EXPECT_EQ(f->ui().HomePage->ButtonFreeGift->State, ButtonGiftState::DailyReward);
  f->ui().DailyRewardPage->Show();
  f->h.Tick();
  EXPECT_EQ(f->ui().DailyRewardPage->Today(), 0);
  const int coins = GameData::TotalCoin();
  ASSERT_TRUE(f->h.Tap("ButtonClaim"));
  EXPECT_EQ(GameData::TotalCoin(), coins + 100);
  f.reset();
  std::filesystem::remove_all(dir);
}

TEST(DailyReward, TheDoubleAfterAVideoPaysTwiceAndAdvancesOnce) {
  PagesFight f(AdsFill::Fill, {}, false);
  f.ui().HomePage->Show();
  // The double is offered against a video, so the test waits until one is loaded before it opens
  // the page.
  ASSERT_TRUE(f.RunUntilRewardReady());
  f.ui().DailyRewardPage->Show();
  f.h.Tick();
  const int coins = GameData::TotalCoin();
  ASSERT_TRUE(f.h.Tap("ButtonClaimX2"));
  ASSERT_TRUE(f.ui().AdCards->IsAdCardShown());
  // The video has to play to its end before the ad card can be closed; the 0.2 seconds put the
  // test past that moment.
  f.h.RunSeconds(AdCardPage::kVideoSeconds + 0.2);
  ASSERT_TRUE(f.h.Tap("ButtonCloseAd"));
  f.h.Tick();
  EXPECT_FALSE(f.ui().DailyRewardPage->IsShown());
  EXPECT_EQ(GameData::TotalCoin(), coins + 200);
  // The 200 coins are day one's 100 paid twice, yet the day moves from 0 to 1 only, so day two is
  // not skipped.
  EXPECT_EQ(f.h.Store().GetInt("DailyCountDay", 0), 1);
}

// ---- lucky spin ------------------------------------------------------------------------------

TEST(LuckySpin, TheDrawWalksTheWeights) {
  CasinoRewardConfigs t;
  // The running sums are 30000, 80000 and 100000, and a draw belongs to the first segment whose
  // sum lies above it: 29999 gives 0, 30000 gives 1 and 99999 gives 2.
  t.List1 = {{RewardType::GOLD, 1, 30000},
             {RewardType::Diamond, 1, 50000},
             {RewardType::RemoveAds, 0, 20000}};
  EXPECT_EQ(t.SegmentOf(0), 0);
  EXPECT_EQ(t.SegmentOf(29999), 0);
  EXPECT_EQ(t.SegmentOf(30000), 1) << "a draw equal to the first weight is already segment 1";
  EXPECT_EQ(t.SegmentOf(99999), 2);
  CasinoRewardConfigs shortTable;
  // These weights reach only 20, so a draw of 500 passes them both and must still end on a valid
  // index.
  shortTable.List1 = {{RewardType::GOLD, 1, 10}, {RewardType::GOLD, 2, 10}};
  EXPECT_EQ(shortTable.SegmentOf(500), 1) << "beyond the weights: the last segment";

  auto catalog = CatalogLoader::LoadDirectory(CatalogLoader::DefaultDirectory());
  ASSERT_TRUE(catalog.IsOk());
  const auto& wheel = catalog.Value->CasinoRewardConfigs;
  // The fixed seed gives the same draws in each run, so the tolerance below cannot fail by chance
  // now and then.
  eng::Random random(77);
  std::map<int, int> counts;
  constexpr int kSpins = 200000;
  for (int i = 0; i < kSpins; ++i)
    ++counts[wheel.SegmentOf(random.Range(0, CasinoRewardConfigs::TotalWeight))];
  for (std::size_t i = 0; i < wheel.List1.size(); ++i) {
    const double expected = kSpins * (wheel.List1[i].RandomValue / 100000.0);
    // The count of a segment spreads by at most the square root of its expected value, so this
    // allows four such spreads. A weight of 10000 expects 20000 draws, give or take 567. The + 1
    // leaves room where the weight is 0.
    EXPECT_NEAR(counts[static_cast<int>(i)], expected, 4 * std::sqrt(expected) + 1)
        << "segment " << i;
  }
}

TEST(LuckySpin, TheFreeSpinPaysWhenDrawnAndStopsOnTheDrawnSegment) {
  // With no ads to show, the free spin has to work by itself.
  PagesFight f(AdsFill::None, {}, false);
  f.ui().HomePage->Show();
  CasinoPage& page = *f.ui().CasinoPage;
  ASSERT_TRUE(f.h.Tap("ButtonSpin"));
  ASSERT_TRUE(page.IsShown());
  const int coins = GameData::TotalCoin(), diamonds = GameData::TotalDiamond();
  ASSERT_TRUE(f.h.Tap("ButtonFree"));
  ASSERT_TRUE(page.IsRunning);
  EXPECT_FALSE(f.ui().SpinCountDown->Done()) << "the free spin is spent when it starts";
  EXPECT_FALSE(f.ui().HomePage->SpinNotify->IsActive());
  // While it turns, back, free and video do nothing.
  f.h.Press("Back");
  f.h.Tick(2);
  EXPECT_TRUE(page.IsShown());
  EXPECT_FALSE(f.h.Tap("ButtonFree"));
  EXPECT_FALSE(f.h.Tap("WatchAds"));
  // The prize is drawn when the spin starts, and the wheel then turns towards it. That is why the
  // id can be read here, while the wheel still moves.
  const int id = page.rewardId;
  const double seconds = page.SpinSeconds(id);
  EXPECT_GE(seconds, 3);
  EXPECT_LE(seconds, 5);
  f.h.RunSeconds(seconds + 0.2);
  EXPECT_FALSE(page.IsRunning);
  // Ten full turns plus 45 degrees for each segment: id 3 stops at 3735, which is 135 degrees past
  // whole turns, the third step of 45.
  EXPECT_FLOAT_EQ(page.RotateObj->Rotation(), 3600 + 45.f * static_cast<float>(id));
  EXPECT_EQ(page.RotateObj->SegmentUnderPointer(page.RotateObj->Rotation()), id);
  ASSERT_TRUE(page.IsPrizeShown());
  const CasinoRewardConfig prize = page.Configs.List1[static_cast<std::size_t>(id)];
  const bool isAmount =
      prize.RewardType == RewardType::GOLD || prize.RewardType == RewardType::Diamond;
  EXPECT_EQ(page.ButtonX2Reward->IsActive(), isAmount) << "x2 only where it doubles an amount";
  // A prize of another kind leaves both amounts at 0, so the same checks hold whichever segment
  // was drawn.
  const int paidCoins = prize.RewardType == RewardType::GOLD ? prize.RewardValue : 0;
  const int paidDiamonds = prize.RewardType == RewardType::Diamond ? prize.RewardValue : 0;
  EXPECT_EQ(GameData::TotalCoin(), coins + paidCoins) << "paid before the popup is taken";
  EXPECT_EQ(GameData::TotalDiamond(), diamonds + paidDiamonds);
  ASSERT_TRUE(f.h.Tap("ButtonOk"));
  EXPECT_FALSE(page.IsPrizeShown());
  EXPECT_EQ(GameData::TotalCoin(), coins + paidCoins) << "taking it pays nothing more";
  EXPECT_EQ(GameData::TotalDiamond(), diamonds + paidDiamonds);
  EXPECT_FALSE(page.ButtonFree->CanInteract()) << "the next free spin waits for its countdown";
  EXPECT_FALSE(page.TxtTime->String().empty());
}

// Every weight on the first segment of `kind`.
void OnlyPrize(CasinoPage& page, RewardType kind) {
  // InitSpin comes before the weights are changed. The tests call Show afterwards and rely on the
  // changed weights still being there when RotateSpin draws.
  page.InitSpin();
  bool isTaken = false;
  for (auto& c : page.Configs.List1) {
    // One segment takes the whole 100000, so the total stays valid and each draw lands on it.
    // Segments of weight 0 in front are passed over even by a draw of 0, because a draw equal to
    // the running sum already belongs to the next one.
    c.RandomValue = c.RewardType == kind && !isTaken ? 100000 : 0;
    isTaken = isTaken || c.RewardType == kind;
  }
}

TEST(LuckySpin, AGameKilledAtThePrizePopupKeepsThePrize) {
  const auto dir = FreshDir("spin-kill");
  int coins = 0, prize = 0;
  {
    auto f = HomeOn(dir);
    CasinoPage& page = *f->ui().CasinoPage;
    OnlyPrize(page, RewardType::GOLD);
    coins = GameData::TotalCoin();
    page.Show();
    page.RotateSpin();
    // The id is known as soon as RotateSpin returns, so the amount is noted before the wheel has
    // stopped.
    prize = page.Configs.List1[static_cast<std::size_t>(page.rewardId)].RewardValue;
    f->h.RunSeconds(page.SpinSeconds(page.rewardId) + 0.2);
    ASSERT_TRUE(page.IsPrizeShown());
  }  // killed here: nobody takes the prize
  auto f = HomeOn(dir);
  // The popup was never answered, so this holds only if the prize is paid and stored when the
  // wheel stops and not on ButtonOk.
  EXPECT_EQ(GameData::TotalCoin(), coins + prize);
  f.reset();
  std::filesystem::remove_all(dir);
}

TEST(LuckySpin, TheDoubleAfterAVideoEndsWithTwiceTheAmount) {
  PagesFight f(AdsFill::Fill, {}, false);
  f.ui().HomePage->Show();
  ASSERT_TRUE(f.RunUntilRewardReady());
  CasinoPage& page = *f.ui().CasinoPage;
  OnlyPrize(page, RewardType::GOLD);
  page.Show();
  const int coins = GameData::TotalCoin();
  page.RotateSpin();
  const int prize = page.Configs.List1[static_cast<std::size_t>(page.rewardId)].RewardValue;
  f.h.RunSeconds(page.SpinSeconds(page.rewardId) + 0.2);
  ASSERT_TRUE(page.IsPrizeShown());
  ASSERT_TRUE(f.h.Tap("ButtonX2Reward"));
  ASSERT_TRUE(f.ui().AdCards->IsAdCardShown());
  f.h.RunSeconds(AdCardPage::kVideoSeconds + 0.2);
  ASSERT_TRUE(f.h.Tap("ButtonCloseAd"));
  f.h.Tick();
  EXPECT_FALSE(page.IsPrizeShown());
  // The first share is paid when the wheel stops and the second after the video. The coins were
  // read before the spin, so both are in the difference.
  EXPECT_EQ(GameData::TotalCoin(), coins + 2 * prize);
}

TEST(LuckySpin, RemoveAdsIsForGoodAndFighterPrizesAreNeverSwappedForCoins) {
  const auto dir = FreshDir("spin-ads");
  // Both rounds use one profile, and the order matters: the ads removed in the first round must
  // still be removed in the second, where the prize is a fighter.
  for (RewardType kind : {RewardType::RemoveAds, RewardType::CHARACTER}) {
    auto f = HomeOn(dir);
    CasinoPage& page = *f->ui().CasinoPage;
    OnlyPrize(page, kind);
    page.Show();
    page.RotateSpin();
    f->h.RunSeconds(page.SpinSeconds(page.rewardId) + 0.2);
    ASSERT_TRUE(page.IsPrizeShown());
    EXPECT_FALSE(page.ButtonX2Reward->IsActive());
    // Read with the popup open, so the comparison covers exactly what the tap on ButtonOk does.
    const int coins = GameData::TotalCoin();
    ASSERT_TRUE(f->h.Tap("ButtonOk"));
    EXPECT_EQ(GameData::TotalCoin(), coins);
    if (kind == RewardType::CHARACTER) {
      EXPECT_TRUE(GameData::Instance->CharacterUnlock.IsOpen(7));
    }
    EXPECT_TRUE(f->ui().Ads->IsAdsRemoved());
  }
  auto f = HomeOn(dir);
  EXPECT_TRUE(f->ui().Ads->IsAdsRemoved()) << "after a restart too";
  f.reset();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace torvik::testing
