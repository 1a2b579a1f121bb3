// The developer page: opened only by its gesture on the title, its kills that nothing refuses,
// its keys, and a wipe that asks first and keeps a copy of the profile.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "PagesFixture.h"
#include "engine/store/SettingsStore.h"
#include "game/fighters/Enemy.h"
#include "game/profile/GameData.h"
#include "game/ui/ActiveDebug.h"
#include "game/ui/DebugPage.h"
#include "game/ui/HomePage.h"

namespace torvik::testing {
namespace {

// Works the developer page inside a full game fixture, on the home page or in a running fight. The
// first test gets in through the ActiveDebug gesture, which GestureOf picks out of the home page's
// direct children, or null if there is none; the others call the page's own ActiveDebug before
// using its tools. Results are read where they land: the settings store, the enemy list, the
// scene's time scale and the backup file. Taps and key presses are followed by ticks before their
// effect is checked.
ActiveDebug* GestureOf(HomePage& home) {
  for (std::size_t i = 0; i < home.ChildCount(); ++i)
    if (auto* g = dynamic_cast<ActiveDebug*>(&home.Child(i))) return g;
  return nullptr;
}

TEST(DebugPage, TheTenthQuickTapOnTheTitleOpensItAndSlowTapsDoNotCount) {
  PagesFight f(AdsFill::None, {}, false);
  f.ui().HomePage->Show();
  DebugPage& page = *f.ui().DebugPage;
  EXPECT_FALSE(page.IsShown()) << "off until its switch is on";
  ActiveDebug* gesture = GestureOf(*f.ui().HomePage);
  ASSERT_NE(gesture, nullptr);
  for (int i = 0; i < 10; ++i) {
    gesture->Touch();
    f.h.Tick(6);  // 0.1 s apart
  }
  EXPECT_FALSE(page.IsShown()) << "the first tap is not a quick one: nine so far";
  f.h.RunSeconds(1);  // a pause does not reset the count...
  gesture->Touch();
  f.h.Tick();
  EXPECT_FALSE(page.IsShown()) << "...but a slow tap is not a quick one";
  // One tick after the slow tap, so this one is quick: the nine counted before the pause make it
  // the tenth.
  gesture->Touch();
  f.h.Tick();
  EXPECT_TRUE(page.IsShown());
  EXPECT_TRUE(page.Group->IsActive());
  EXPECT_TRUE(page.LogConsole->IsActive());
  // The fallback is the opposite of the expected value, here and after RemoveDebug, so a key that
  // was never written fails the check.
  EXPECT_EQ(f.h.Store().GetInt("isDebug", 0), 1);
  page.RemoveDebug();
  EXPECT_FALSE(page.IsShown());
  EXPECT_EQ(f.h.Store().GetInt("isDebug", 1), 0);
}

TEST(DebugPage, KillWaveKillsEveryEnemyEvenOneABeamWouldSpareAndTheKeysSetTheSpeed) {
  PagesFight f(AdsFill::None, {OneWave({Entry(0), Entry(0), Entry(60)})});
  ASSERT_TRUE(f.RunUntilPlaying());
  // Two enemies show that the kill reaches more than one, and the wait also makes sure front()
  // below has something to return.
  ASSERT_TRUE(f.h.RunUntil([&] { return f.lm().Enemies.size() >= 2; }, 5));
  auto* beamed = dynamic_cast<BaseEnemy*>(f.lm().Enemies.front());
  ASSERT_NE(beamed, nullptr);
  beamed->CurDamsource = DamSource::UltimateDam;  // last hit by a beam without a knockdown
  DebugPage& page = *f.ui().DebugPage;
  page.ActiveDebug();
  page.ButtonHideDebugClick();  // the panel shut, the keys still work
  f.h.Press("Debug0");
  f.h.Tick(2);
  for (BaseCharacter* e : f.lm().Enemies) EXPECT_TRUE(e->IsDead);
  // The loop above checks nothing if the kill has already emptied the list, so the enemy picked
  // out beforehand is looked at by itself.
  EXPECT_TRUE(beamed->IsDead);
  f.h.Press("Debug3");
  f.h.Tick(2);
  EXPECT_FLOAT_EQ(f.h.Scene().Time().TimeScale(), 0.3f);
  f.h.Press("DebugR");
  f.h.Tick(2);
  EXPECT_FLOAT_EQ(f.h.Scene().Time().TimeScale(), 1.f);
}

TEST(DebugPage, GameOverDoesNothingInAMenu) {
  PagesFight f(AdsFill::None, {}, false);
  f.ui().HomePage->Show();
  f.ui().DebugPage->ActiveDebug();
  f.ui().DebugPage->ShowGameover();
  f.h.Tick();
  EXPECT_FALSE(f.popup().IsShown());
}

TEST(DebugPage, ResetAllAsksFirstThenKeepsACopyOfTheProfileAndCloses) {
  PagesFight f(AdsFill::None, {}, false);
  f.ui().HomePage->Show();
  bool isClosed = false;
  // Stands in for closing the game, so the test can go on to look at the store and the copy.
  f.ui().OnQuit = [&] { isClosed = true; };
  DebugPage& page = *f.ui().DebugPage;
  page.ActiveDebug();
  GameData::SetTotalCoin(4321);
  ASSERT_TRUE(f.h.Tap("ButtonResetAll"));
  EXPECT_TRUE(page.GroupConfirm->IsActive());
  EXPECT_EQ(f.h.Store().GetInt("TotalCoin", 0), 4321) << "nothing is wiped before the answer";
  ASSERT_TRUE(f.h.Tap("ButtonResetCancel"));
  EXPECT_FALSE(page.GroupConfirm->IsActive());
  EXPECT_FALSE(isClosed);
  ASSERT_TRUE(f.h.Tap("ButtonResetAll"));
  ASSERT_TRUE(f.h.Tap("ButtonResetConfirm"));
  EXPECT_TRUE(isClosed);
  // The amount is gone from the live store but still 4321 in the copy below, which shows that the
  // copy was made before the wipe.
  EXPECT_FALSE(f.h.Store().HasKey("TotalCoin"));
  ASSERT_FALSE(page.BackupPath().empty());
  ASSERT_TRUE(std::filesystem::exists(page.BackupPath()));
  eng::SettingsStore copy{std::filesystem::path(page.BackupPath())};
  EXPECT_EQ(copy.GetInt("TotalCoin", 0), 4321);
  EXPECT_EQ(copy.GetInt("isDebug", 0), 1);
}

}  // namespace
}  // namespace torvik::testing
