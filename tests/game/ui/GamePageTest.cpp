// The in-game HUD bound to a booted story fight: the player's bars and ki text, the combo
// counter, the level progress and waves, the boss bar, the pause button and when it shows.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "../LevelFight.h"
#include "engine/camera/CameraController.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCanvas.h"
#include "game/bosses/BaseBigBoss.h"
#include "game/bosses/BossFeatures.h"
#include "game/bosses/BossHp.h"
#include "game/core/GameController.h"
#include "game/fighters/CharacterHp.h"
#include "game/fighters/Enemy.h"
#include "game/fighters/PlayerController.h"
#include "game/levels/LevelManager.h"
#include "game/ui/GamePage.h"

namespace torvik::testing {
namespace {

// A long delay such as 50 keeps the enemy away for the length of a test, so nothing but the test
// itself moves the bars.
EnemyInfor Entry(float delay, bool isBoss = false) {
  EnemyInfor e;
  e.Delay = delay;
  e.IsBoss = isBoss;
  return e;
}

LevelInfor Level(std::vector<std::vector<EnemyInfor>> waves) {
  LevelInfor l;
  // The waves arrive by value, so each list can be moved into the level instead of copied.
  for (auto& w : waves) l.Waves.push_back(WaveInfor{true, std::move(w)});
  return l;
}

// A booted game with the HUD bound before a hand-made level starts.
class HudFight : public LevelFight {
 public:
  // The page is bound before Start, so what the fight announces at its opening already reaches it.
  // Passing false for isStarted leaves the start to the test, and the single Frame brings the page
  // up to date either way.
  explicit HudFight(LevelInfor level, bool isStarted = true) : LevelFight(std::move(level)) {
    page = &canvas.Root().Add<GamePage>();
    page->Bind(gc(), &lm());
    if (isStarted) Start();
    Frame();
  }
  GameController& gc() { return *h.World().Controller; }
  CharacterHp& playerHp() { return *h.World().Player->CharacterHp; }
  // One game frame and one interface frame.
  void Frame(int frames = 1) {
    // The game ticks first, so the interface update that follows shows the state of the same
    // frame.
    for (int i = 0; i < frames; ++i) {
      h.Tick();
      canvas.Update(1.f / 60);
    }
  }
  void Tap(eng::Widget& w) {
    canvas.Layout();
    eng::Vec2 p = canvas.ReferenceToView(w.Rect().Center());
    canvas.PointerDown(1, p);
    canvas.PointerUp(1);
  }
  float TimeScale() { return h.Scene().Time().TimeScale(); }
  void KillAlive() {
    // Spawned() keeps the dead in its list, so those killed in an earlier wave are passed over and
    // do not die twice.
    for (Enemy* e : lm().Spawned())
      if (!e->IsDead) e->ForceDead();
  }

  // Members go before the base class, so the canvas and its page are destroyed while the game in
  // LevelFight still stands. The page must therefore be able to leave a living game.
  eng::UiCanvas canvas;
  // Points into the canvas, which owns the page; it is valid only until the page is removed.
  GamePage* page = nullptr;
};

TEST(HudKiText, TheMeterReadsDoubledWholePercents) {
  struct Case {
    float fraction;
    int percent;
  };
  // The fraction is cut to a whole percent before it is doubled: 0.499 gives 49 and then 98, not
  // 99, and 0.255 gives 25 and then 50, not 51. A value that is not a number reads as 0, because
  // converting it to an integer is undefined.
  for (Case c : std::vector<Case>{{0.5f, 100},
                                  {1.f, 200},
                                  {0.499f, 98},
                                  {0.f, 0},
                                  {0.255f, 50},
                                  {std::numeric_limits<float>::quiet_NaN(), 0}})
    EXPECT_EQ(GamePage::KiPercent(c.fraction), c.percent) << c.fraction;
}

TEST(HudPlayerBars, BarsAndKiTextFollowThePlayersPool) {
  HudFight f(Level({{Entry(50)}}));
  EXPECT_FLOAT_EQ(f.page->HpProgress().FillAmount(), 1);
  EXPECT_EQ(f.page->TxtKiPercent().String(), "100%") << "a fight opens with half a pool";
  CharacterHp& pool = f.playerHp();
  // The HP number is read after an interface update, while the bars and the ki text below are
  // checked directly after the blow, with no update between.
  auto hpText = [&] {
    f.canvas.Update(1.f / 60);
    return f.page->TxtHp().String();
  };
  EXPECT_EQ(hpText(), std::to_string(static_cast<int>(pool.MaxHp))) << "the HP shows its number";
  EXPECT_FLOAT_EQ(f.page->KiProgress().FillAmount(), 0.5f);

  CharacterHp& hp = f.playerHp();
  hp.SubHp(hp.MaxHp * 0.25f);
  EXPECT_FLOAT_EQ(f.page->HpProgress().FillAmount(), 0.75f);
  // The number is rounded up, so a pool of 101 at three quarters, 75.75, shows 76, and a fighter
  // with a fraction of a point left is not shown at 0.
  EXPECT_EQ(hpText(), std::to_string(static_cast<int>(std::ceil(hp.MaxHp * 0.75f))));
  hp.SubKi(hp.MaxKi * 0.25f);
  // Half a pool less a quarter leaves a quarter: 25 percent, shown doubled as 50%, while the bar
  // itself fills to the plain 0.25.
  EXPECT_EQ(f.page->TxtKiPercent().String(), "50%");
  EXPECT_FLOAT_EQ(f.page->KiProgress().FillAmount(), 0.25f);
  // Twice the maximum is added to a quarter; the text stops at 200%, which is one full pool.
  hp.AddKi(hp.MaxKi * 2);
  EXPECT_EQ(f.page->TxtKiPercent().String(), "200%");
  hp.SubHp(hp.MaxHp * 2);
  EXPECT_FLOAT_EQ(f.page->HpProgress().FillAmount(), 0) << "an overkill shows an empty bar";
  EXPECT_EQ(hpText(), "0") << "and no negative number";
}

TEST(HudCombo, ShowsWhileTheComboRunsPopsOnRealTimeAndHidesAtZero) {
  HudFight f(Level({{Entry(50)}}));
  EXPECT_FALSE(f.page->ComboGroup().IsActive());
  GameController::SetComboCount(1);
  EXPECT_TRUE(f.page->ComboGroup().IsActive());
  EXPECT_EQ(f.page->TxtCombo().String(), "1 HIT");
  GameController::SetComboCount(7);
  EXPECT_EQ(f.page->TxtCombo().String(), "7 HITS");

  // The pop runs on the interface's unscaled time: even a paused fight sees it settle.
  f.h.Scene().Time().SetTimeScale(0);
  // Only the first part of the pop has passed here, so the counter is still larger than its
  // resting size.
  f.canvas.Update(0.05f);
  EXPECT_GT(f.page->ComboGroup().Scale, 1.1f) << "a new count starts large";
  // A whole pop length on top of the 0.05 seconds puts the counter past the end, where it rests at
  // the size for 7 hits.
  f.canvas.Update(GamePage::kComboPopSeconds);
  EXPECT_NEAR(f.page->ComboGroup().Scale, GamePage::ComboSize(7), 1e-3);
  EXPECT_FLOAT_EQ(GamePage::ComboSize(1), 1) << "a short chain settles at its own size";
  EXPECT_GT(GamePage::ComboSize(12), GamePage::ComboSize(7)) << "a longer chain is bigger";
  // Growth needs a limit, since a chain can run on without end and the text would outgrow the
  // sizes prepared for it.
  EXPECT_FLOAT_EQ(GamePage::ComboSize(100), 1.5f) << "and stops growing";
  GameController::SetComboCount(8);
  f.canvas.Update(0.01f);
  EXPECT_GT(f.page->ComboGroup().Scale, 1.1f) << "each hit restarts the pop";
  f.h.Scene().Time().SetTimeScale(1);

  GameController::SetComboCount(0);
  // The count changes at once, but the counter is taken away by the interface update, so one
  // update is needed before the check.
  f.canvas.Update(1.f / 60);
  EXPECT_FALSE(f.page->ComboGroup().IsActive()) << "a broken combo takes the counter away";
}

TEST(HudCombo, TheGrowingTextsCoverEverySizeTheCounterTakes) {
  // Every scale the counter passes through, for short and long chains, lies within the sizes
  // made ready at the fight's start.
  HudFight f(Level({{Entry(50)}}));
  // The first two entries are the number and the word beside it, in that order; the loop below
  // depends on it.
  const std::vector<GamePage::GrowingText> texts = GamePage::GrowingTexts();
  ASSERT_GE(texts.size(), 2u);
  for (int count : {1, 2, 7, 20, 21, 500}) {
    GameController::SetComboCount(count);
    // Thirty steps of a 25th of the pop make 1.2 pop lengths, which covers the large start, the
    // way down and the rest after it.
    for (int step = 0; step < 30; ++step) {
      f.canvas.Update(GamePage::kComboPopSeconds / 25);
      const float scale = f.page->ComboGroup().Scale;
      for (const GamePage::GrowingText& t : std::span(texts).first(2)) {
        // The loop holds a reference into texts, so comparing addresses tells the number from the
        // word and picks the matching font size.
        const float size =
            (&t == &texts[0] ? GamePage::kComboFontSize : GamePage::kComboWordFontSize) * scale;
        EXPECT_GE(size, t.MinSize) << t.Text << " at " << count << " hits";
        EXPECT_LE(size, t.MaxSize) << t.Text << " at " << count << " hits";
      }
    }
  }
  // The combo count is static and outlives this fight, so it is put back to 0 for the next test.
  GameController::SetComboCount(0);
}

TEST(HudCombo, ThePlayersHitsShowTheCounterAndItGoesWhenTheComboLapses) {
  HudFight f(Level({{Entry(50)}}));
  PlayerController& player = *f.h.World().Player;
  // The hits go through the player, unlike the tests that set the count directly, so the player's
  // own countdown decides when the combo ends.
  player.OnComboHit();
  player.OnComboHit();
  f.Frame();
  EXPECT_TRUE(f.page->ComboGroup().IsActive());
  EXPECT_EQ(f.page->TxtCombo().String(), "2 HITS");
  f.Frame(60);
  EXPECT_TRUE(f.page->ComboGroup().IsActive()) << "hits less than 2 s apart keep the combo";
  // About one second has passed since the hits, so the combo should lapse about one second from
  // now. lapse - 1.1 is now + 0.9, a lower limit with a tenth of a second to spare, and RunUntil
  // gives up after 3 seconds.
  double lapse = f.h.UnscaledNow() + 2;
  ASSERT_TRUE(f.h.RunUntil(
      [&] {
        // RunUntil advances only the game, so the condition updates the canvas itself; without
        // that the counter would never be hidden.
        f.canvas.Update(1.f / 60);
        return !f.page->ComboGroup().IsActive();
      },
      3));
  EXPECT_GE(f.h.UnscaledNow(), lapse - 1.1) << "not before the combo lapses";
  EXPECT_EQ(GameController::ComboCount(), 0);
}

TEST(HudProgress, TheBarAndItsMarkerFollowKillsAndTheWaveLineFollowsWaves) {
  // Two waves of two make four kills in total, so one cleared wave is exactly half of the bar.
  HudFight f(Level({{Entry(0), Entry(0)}, {Entry(0), Entry(0)}}));
  EXPECT_TRUE(f.page->LevelProgressObj().IsActive());
  EXPECT_FLOAT_EQ(f.page->LevelProgressImg().FillAmount(), 0);
  EXPECT_EQ(f.page->TxtWave().String(), "WAVE 1/2");
  ASSERT_TRUE(f.h.RunUntil([&] { return f.lm().Spawned().size() == 2; }, 5));
  f.KillAlive();
  // The wait is on the text, because the second wave begins some time after the last kill of the
  // first.
  ASSERT_TRUE(f.h.RunUntil([&] { return f.page->TxtWave().String() == "WAVE 2/2"; }, 10))
      << "the second wave is announced";
  EXPECT_FLOAT_EQ(f.page->LevelProgressImg().FillAmount(), 0.5f);
  EXPECT_FLOAT_EQ(f.page->LevelProgressIcon().Position.x, 0.5f * GamePage::kProgressLength)
      << "the marker sits at the fill's end";
  // The list counts the two dead of the first wave as well, so 4 means that the second wave has
  // arrived.
  ASSERT_TRUE(f.h.RunUntil([&] { return f.lm().Spawned().size() == 4; }, 5));
  f.KillAlive();
  f.Frame();
  EXPECT_FLOAT_EQ(f.page->LevelProgressImg().FillAmount(), 1);
}

TEST(HudProgress, ABigBossLevelHidesTheBar) {
  LevelInfor boss = Level({{Entry(0)}});
  boss.IsBigBoss = true;
  HudFight f(boss);
  EXPECT_FALSE(f.page->LevelProgressObj().IsActive());
}

TEST(HudBossBar, ABossShowsTheBarFeedsItAndTakesItAwayWhenItDies) {
  // The second entry is a minute away, so enemies are still to come when the boss dies, and the
  // bar has to go because of the death.
  HudFight f(Level({{Entry(0, true), Entry(60)}}));
  EXPECT_FALSE(f.page->BossHpBar().IsActive());
  ASSERT_TRUE(f.h.RunUntil([&] { return !f.lm().Spawned().empty(); }, 5))
      << "the boss comes after its warning";
  Enemy& boss = *f.lm().Spawned().front();
  f.Frame(2);  // its first frames
  // The checks below mean nothing for a common enemy, so the test stops here if the boss was not
  // marked as one.
  ASSERT_TRUE(boss.CharacterHp->IsBoss);
  EXPECT_TRUE(f.page->BossHpBar().IsActive());
  EXPECT_FLOAT_EQ(f.page->BossHpProgress().FillAmount(), 1);
  EXPECT_EQ(f.page->TxtBossKiPercent().String(), "100%");
  std::string name = boss.CharacterInfor.Name;
  // toupper is undefined for negative values, and a char above 127 can be negative, hence the step
  // through unsigned char.
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(f.page->TxtBossName().String(), name.empty() ? "BOSS" : name)
      << "the bar names the boss it shows";
  boss.CharacterHp->SubHp(boss.CharacterHp->MaxHp * 0.4f);
  // The bar follows the blow directly; no frame runs between SubHp and this check.
  EXPECT_FLOAT_EQ(f.page->BossHpProgress().FillAmount(), 0.6f);
  EXPECT_FLOAT_EQ(f.page->HpProgress().FillAmount(), 1)
      << "the boss's blows do not move the player's bar";
  boss.CharacterHp->AddKi(boss.CharacterHp->MaxKi);
  EXPECT_EQ(f.page->TxtBossKiPercent().String(), "200%");
  boss.ForceDead();
  f.Frame();
  EXPECT_FALSE(f.page->BossHpBar().IsActive());
}

TEST(HudBossBar, ANewFightStartsWithoutALeftoverBossBar) {
  HudFight f(Level({{Entry(0, true)}}));
  ASSERT_TRUE(f.h.RunUntil([&] { return f.page->BossHpBar().IsActive(); }, 5));
  // The fight is stopped with the boss alive and its bar showing, so no death has taken the bar
  // away. One frame into the new fight the next boss is still behind its warning.
  f.gc().StopGame();
  f.gc().StartGame();
  f.Frame();
  EXPECT_FALSE(f.page->BossHpBar().IsActive());
}

TEST(HudBigBossBar, TheWarningNamesTheBossAndItsBarFollowsItsHp) {
  // The level has no waves; the flag and the type alone bring the boss.
  LevelInfor l;
  l.IsBigBoss = true;
  l.BigBossType = BigBossType::Skith;
  HudFight f(l);
  EXPECT_TRUE(f.page->WarningBigBoss().IsActive());
  EXPECT_EQ(f.page->TxtWarningName().String(), "SKITH");
  EXPECT_TRUE(f.page->BigBossHpBar().IsActive());
  EXPECT_FALSE(f.page->BossHpBar().IsActive());
  EXPECT_EQ(f.page->TxtBigBossName().String(), "SKITH");
  EXPECT_FLOAT_EQ(f.page->BigBossHpProgress().FillAmount(), 1);
  EXPECT_EQ(f.page->TxtBigBossKiPercent().String(), "100%");
  // The warning fades away by itself.
  f.Frame(static_cast<int>(GamePage::kWarningSeconds * 60) + 2);
  EXPECT_FALSE(f.page->WarningBigBoss().IsActive());
  BaseBigBoss& boss = *BossFeatures::Instance->Spawned().front();
  // The blows wait until the boss has started, so the damage is dealt to a boss that takes part in
  // the fight.
  ASSERT_TRUE(f.h.RunUntil([&] { return boss.IsStarted; }, 8));
  boss.TakeDam(boss.BossHp->MaxHp * 0.25f, false, {0, 0, 0}, &f.h.Player(), DamSource::NormalDam);
  // A big boss has its own HP in BossHp, apart from the CharacterHp of other fighters, so this bar
  // is checked on its own. One quarter off leaves 0.75.
  EXPECT_NEAR(f.page->BigBossHpProgress().FillAmount(), 0.75f, 1e-4);
  // Past its end the bar shows empty, never below.
  boss.TakeDam(boss.BossHp->MaxHp, false, {0, 0, 0}, &f.h.Player(), DamSource::NormalDam);
  EXPECT_FLOAT_EQ(f.page->BigBossHpProgress().FillAmount(), 0);
}

TEST(BigBossFraming, AFighterAtTheArenasWallStandsWellInsideThePicture) {
  // A big boss is a quarter of the view wide: at a wall, a view that stopped at the wall cut it
  // in half. Normal levels keep the view inside the walls.
  for (bool isBigBoss : {true, false}) {
    LevelInfor l = isBigBoss ? LevelInfor{} : Level({{Entry(50)}});
    l.IsBigBoss = isBigBoss;
    l.BigBossType = BigBossType::Skith;
    HudFight f(l);
    eng::CameraController& cam = *f.gc().Camera();
    const float wall = f.lm().RightBound;
    for (int i = 0; i < 180; ++i) {
      // The position is set again in each frame, so nothing in the game can move the player off
      // the wall while the camera needs these three seconds to come to rest.
      f.h.Player().GetTransform().SetPosition({wall, 0, 0});
      f.Frame();
    }
    // This is a copy of the lens settings; the place of the camera is held by its transform and
    // has to be filled in before the view can be measured.
    eng::PerspectiveCamera view = cam.Camera();
    view.Position = cam.GetTransform().Position();
    // The half width is taken at depth 0, the plane the fighters stand on; with a perspective
    // camera the edge lies elsewhere at other depths.
    const float rightEdge = view.Position.x + view.HalfWidthAt(0);
    if (isBigBoss)
      EXPECT_NEAR(rightEdge - wall, LevelManager::kBigBossCameraPastWall, 0.05f);
    else
      EXPECT_NEAR(rightEdge, wall, 0.05f);
  }
}

TEST(BigBossFraming, EveryBossIsSeenWholeUnderTheHudAndTheNextArenaRestsAsUsual) {
  for (BigBossType type :
       {BigBossType::Monkey, BigBossType::Pudra, BigBossType::Kradd, BigBossType::Skith}) {
    LevelInfor l;
    l.IsBigBoss = true;
    l.BigBossType = type;
    HudFight f(l);
    f.Frame();
    const BaseBigBoss& boss = *BossFeatures::Instance->Spawned().front();
    eng::CameraController& cam = *f.gc().Camera();
    eng::PerspectiveCamera view = cam.Camera();
    view.Position = cam.GetTransform().Position();
    const eng::WorldRect seen = view.VisibleRect(0);
    // The band's front edge and a little floor at the bottom; the top of the boss's tallest
    // phase just under the HUD.
    EXPECT_NEAR(seen.Bottom, -1 - GameController::kFloorInFront, 0.05f) << boss.DisplayName;
    // The HUD covers a share of the picture's height from the top. What remains below it must end
    // exactly at the boss's Reach, so a tall boss gets a higher view and not a hidden head.
    EXPECT_NEAR(seen.Top - seen.Height() * GameController::kHudShare, boss.Reach, 0.05f)
        << boss.DisplayName;
    // The zoom of heavy blows still narrows the view by as much as on other arenas.
    EXPECT_NEAR(f.gc().DefaulCamera - f.gc().ZoomCamera, 2, 1e-3) << boss.DisplayName;
    // An ordinary arena is set after the boss's. Both the height and the field of view must come
    // back, the 32 being the value passed here, or the boss's framing would stay on in the next
    // fight.
    f.lm().SetBounds({0, 0, 0}, 14, 32, 30);
    EXPECT_FLOAT_EQ(cam.GetTransform().Position().y, GameController::kCameraHeight);
    EXPECT_FLOAT_EQ(cam.Camera().FieldOfView, 32);
  }
}

TEST(ComboCounter, FadesWhileItCoversABigBossAndComesBackWhenClear) {
  LevelInfor l;
  l.IsBigBoss = true;
  l.BigBossType = BigBossType::Kradd;
  HudFight f(l);
  f.Frame();
  BaseBigBoss& boss = *BossFeatures::Instance->Spawned().front();
  GameController::SetComboCount(3);
  // Ten seconds are more than the two rounds of 30 frames last, so the counter fades because of
  // the boss and not because the combo lapsed.
  f.h.Player().CountTotalComboCountDown = 10;  // the chain runs on
  const eng::CanvasGroup& combo = static_cast<const eng::CanvasGroup&>(f.page->ComboGroup());
  auto standUnderTheCounter = [&](bool isUnder) {
    // The place is measured from the camera, since the counter is fixed on the screen and the view
    // moves over the arena.
    const float x = f.gc().Camera()->GetTransform().Position().x;
    // The counter sits right of centre near the top; the far left is clear of it.
    boss.GetTransform().SetPosition({x + (isUnder ? 4.5f : -9.f), 0, 0});
    f.h.Player().GetTransform().SetPosition({x - 3, -1, -0.01f});
  };
  auto frame = [&] {
    f.Frame();
    f.canvas.Update(1.f / 60);
  };
  // The boss is put back before each frame because it moves by itself. Thirty frames give the
  // alpha time to reach its end value, as it changes step by step.
  for (int i = 0; i < 30; ++i) {
    standUnderTheCounter(true);
    frame();
  }
  ASSERT_TRUE(combo.IsActive());
  EXPECT_NEAR(combo.Alpha, GamePage::kComboCoveringAlpha, 1e-3);
  for (int i = 0; i < 30; ++i) {
    standUnderTheCounter(false);
    frame();
  }
  EXPECT_NEAR(combo.Alpha, 1, 1e-3);
}

TEST(HudVisibility, HiddenUntilTheFightStartsAndAfterItStops) {
  // The page is bound but the fight has not been started, which is the state this first check
  // needs.
  HudFight f(Level({{Entry(50)}}), false);
  EXPECT_FALSE(f.page->IsShown());
  f.gc().StartGame();
  f.Frame();
  EXPECT_TRUE(f.page->IsShown());
  f.gc().StopGame();
  f.Frame();
  EXPECT_FALSE(f.page->IsShown());
}

TEST(HudLifetime, APageThatGoesFirstLeavesTheFightsHooksHarmless) {
  HudFight f(Level({{Entry(50)}}));
  // Remove takes the page off the canvas, so the pointer is cleared at once and cannot be used by
  // mistake.
  f.canvas.Root().Remove(*f.page);
  f.page = nullptr;
  // From here each call touches something the page had listened to: the player's HP, the combo
  // count and the boss bar. The test passes if none of them reaches the removed page.
  f.playerHp().SubHp(10);
  GameController::SetComboCount(3);
  f.gc().Seams.ShowBossBar(true);
  f.Frame(5);
  SUCCEED();
}

TEST(HudApe, TheReviveAsTheApeIsAnnouncedAndTheBadgeBecomesTheApes) {
  HudFight f(Level({{Entry(50)}}));
  f.Frame();
  // Copied into a string of its own, because the badge's text is about to change and the last
  // check needs the old name.
  const std::string fighterName(f.page->PlayerName().String());
  EXPECT_FALSE(f.page->ApeBanner().IsActive());
  f.h.World().Player->SetToMonkey();
  f.Frame();
  EXPECT_EQ(f.page->PlayerName().String(), GamePage::kApeName);
  EXPECT_TRUE(f.page->ApeBanner().IsActive()) << "the change is announced";
  // Only the interface is advanced, so the banner's time runs without the game having to tick.
  f.canvas.Update(GamePage::kApeBannerSeconds + 0.1f);
  EXPECT_FALSE(f.page->ApeBanner().IsActive()) << "and the banner goes by itself";
  EXPECT_EQ(f.page->PlayerName().String(), GamePage::kApeName) << "the name stays while it lasts";
  EXPECT_NE(fighterName, GamePage::kApeName);
}

TEST(HudBigMoments, TheUltimateFlashesAndNamesTheFighterAndAKnockOutSlamsKO) {
  HudFight f(Level({{Entry(50)}}));
  PlayerController& player = f.h.Player();
  EXPECT_FALSE(f.page->UltimateBanner().IsActive());
  EXPECT_FALSE(f.page->ScreenFlash().IsActive());
  // The state is set by hand and only the canvas is updated, so the game cannot move the player
  // out of it during the checks.
  player.characterState = CharacterState::Ulitimate;
  f.canvas.Update(1.f / 60);
  std::string name = player.CharacterInfor.Name;
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  ASSERT_FALSE(name.empty());
  EXPECT_TRUE(f.page->UltimateBanner().IsActive());
  EXPECT_EQ(f.page->TxtUltimateName().String(), name) << "the fighter's own name";
  EXPECT_TRUE(f.page->ScreenFlash().IsActive());
  f.canvas.Update(0.5f);
  EXPECT_FALSE(f.page->ScreenFlash().IsActive()) << "a flash, gone well before the banner";
  EXPECT_TRUE(f.page->UltimateBanner().IsActive());
  // With the 0.5 seconds already gone, this brings the banner past its full length.
  f.canvas.Update(GamePage::kUltimateBannerSeconds);
  EXPECT_FALSE(f.page->UltimateBanner().IsActive());
  // Still in the same ultimate: no second banner.
  f.canvas.Update(1.f / 60);
  EXPECT_FALSE(f.page->UltimateBanner().IsActive());
  // One update in another state lets the page see the ultimate end; the next change into it then
  // counts as a new one.
  player.characterState = CharacterState::Idle;
  f.canvas.Update(1.f / 60);
  // A move broken off at once takes its name away within a moment.
  player.characterState = CharacterState::Ulitimate;
  f.canvas.Update(1.f / 60);
  ASSERT_TRUE(f.page->UltimateBanner().IsActive());
  player.characterState = CharacterState::Idle;
  // Together 0.2 seconds, less than the time the banner was still showing above, so it is gone
  // early because the move ended and not because its time ran out.
  f.canvas.Update(0.1f);
  f.canvas.Update(0.1f);
  EXPECT_FALSE(f.page->UltimateBanner().IsActive());

  // Knocked out, revive or not: the K.O. moment comes at the blow and goes by itself.
  EXPECT_FALSE(f.page->KnockOutBanner().IsActive());
  // Ten times the maximum HP makes the blow deadly whatever the fighter's defence takes off.
  player.TakeDam(player.CharacterHp->MaxHp * 10, true, {0, 0, 0}, &player.GetTransform(),
                 DamSource::NormalDam);
  ASSERT_TRUE(player.IsDead);
  f.canvas.Update(1.f / 60);
  EXPECT_TRUE(f.page->KnockOutBanner().IsActive());
  f.canvas.Update(GamePage::kKnockOutSeconds);
  EXPECT_FALSE(f.page->KnockOutBanner().IsActive());
  // A new fight starts clean, and the next knock-out slams again.
  f.gc().StopGame();
  f.gc().StartGame();
  f.Frame();
  // The reference from before the restart is still used, so the new fight revives the same player
  // object and does not make another.
  EXPECT_FALSE(player.IsDead);
  EXPECT_FALSE(f.page->KnockOutBanner().IsActive());
}

}  // namespace
}  // namespace torvik::testing
