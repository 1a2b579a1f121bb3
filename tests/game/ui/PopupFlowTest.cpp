// The flows at the ends of a fight, driven through the pages by their buttons: the defeat with
// and without a revive (the video there, missing or failing), the second death, the victory
// with its result and doubled coins, and Next into a level that lets out its waves.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "PagesFixture.h"
#include "engine/ui/Text.h"
#include "game/core/GameConfig.h"
#include "game/profile/GameData.h"
#include "game/ui/FightBanner.h"
#include "game/ui/GamePage.h"
#include "game/ui/HomePage.h"
#include "game/ui/NotifyManager.h"
#include "game/ui/PopupNotifyUnlockLevel.h"
#include "game/ui/TournamentPage.h"
#include "game/ui/UiStyle.h"

namespace torvik::testing {
namespace {

TEST(Defeat, WithAVideoReadyTheReviveIsOfferedAndWatchingItFightsOn) {
  PagesFight f;
  ASSERT_TRUE(f.RunUntilRewardReady());
  ASSERT_TRUE(f.KillPlayer());
  ASSERT_TRUE(f.RunUntilGroup(PopupGroup::Revive, 6));
  EXPECT_FALSE(f.lm().CanRevive) << "one revive per fight";
  ASSERT_TRUE(f.h.Tap("ButtonRevive"));
  EXPECT_TRUE(f.ui().AdCards->IsAdCardShown());
  EXPECT_FALSE(f.popup().IsReviveCounting()) << "the ring stops while the video plays";
  f.h.RunSeconds(AdCardPage::kVideoSeconds + 0.2);
  ASSERT_TRUE(f.h.Tap("ButtonCloseAd"));
  f.h.Tick();
  EXPECT_EQ(GameController::GameState, GameState::Playing);
  EXPECT_FALSE(f.popup().IsShown());
  EXPECT_FALSE(f.h.Player().IsDead);
  EXPECT_EQ(LevelManager::NumRevive(), 1);
}

TEST(Defeat, TheSecondDeathOfAFightEndsOnTheGameOverPopupAndReplayFightsAgain) {
  PagesFight f;
  ASSERT_TRUE(f.RunUntilRewardReady());
  ASSERT_TRUE(f.KillPlayer());
  ASSERT_TRUE(f.RunUntilGroup(PopupGroup::Revive, 6));
  f.h.Tap("ButtonRevive");
  f.h.RunSeconds(AdCardPage::kVideoSeconds + 0.2);
  f.h.Tap("ButtonCloseAd");
  ASSERT_TRUE(f.RunUntilPlaying());
  ASSERT_TRUE(f.RunUntilRewardReady());
  ASSERT_TRUE(f.KillPlayer());
  ASSERT_TRUE(f.RunThroughAds([] { return GameController::GameState == GameState::Gameover; }, 6));
  ASSERT_TRUE(f.RunUntilGroup(PopupGroup::Gameover));
  EXPECT_TRUE(f.ui().Banner->PreGameover->IsActive() == false);
  ASSERT_TRUE(f.h.Tap("ButtonReplay"));
  ASSERT_TRUE(f.RunUntilPlaying());
  EXPECT_FALSE(f.popup().IsShown());
  EXPECT_TRUE(f.lm().CanRevive) << "a new fight has its revive again";
  EXPECT_FALSE(f.h.Player().IsDead);
}

// No video (none loads, or none yet): the K.O. overlay, then game over, whose menu goes home.
TEST(Defeat, WithoutAVideoTheKnockOutLeadsToGameOverAndTheMenuGoesHome) {
  PagesFight f(AdsFill::None);
  ASSERT_TRUE(f.RunUntilPlaying());
  ASSERT_TRUE(f.KillPlayer());
  ASSERT_TRUE(f.h.RunUntil([&] { return f.ui().Banner->PreGameover->IsActive(); }, 6));
  EXPECT_EQ(f.group(), PopupGroup::None);
  EXPECT_TRUE(f.lm().IsGameOver());
  ASSERT_TRUE(f.RunUntilGroup(PopupGroup::Gameover, PopupPage::kPreGameoverSeconds + 0.5));
  ASSERT_TRUE(f.h.Tap("ButtonMenu"));
  f.h.Tick();
  EXPECT_EQ(GameController::GameState, GameState::None);
  EXPECT_TRUE(f.ui().LevelPage->IsShown()) << "a story fight goes back to its map";
  EXPECT_FALSE(f.popup().IsShown());
  EXPECT_FALSE(f.h.Player().GetGameObject().IsActiveInHierarchy()) << "the fight is stopped";
}

TEST(Defeat, AVideoThatFailsPartWayLeadsToGameOverNeverToAStuckScreen) {
  PagesFight f(AdsFill::Fail);
  ASSERT_TRUE(f.RunUntilRewardReady());
  ASSERT_TRUE(f.KillPlayer());
  ASSERT_TRUE(f.RunUntilGroup(PopupGroup::Revive, 6));
  f.h.Tap("ButtonRevive");
  ASSERT_TRUE(f.h.RunUntil([&] { return !f.ui().AdCards->IsAdCardShown(); }, 3));
  // The interstitial of the game over fails too; its continuation still runs.
  ASSERT_TRUE(f.RunUntilGroup(PopupGroup::Gameover, 5));
  EXPECT_FALSE(f.h.Player().GetGameObject().IsActiveSelf()) << "no revive for a failed video";
}

TEST(Defeat, TheRingEmptiesInFiveSecondsAndEachTapTakesOneAway) {
  PagesFight f;
  ASSERT_TRUE(f.RunUntilRewardReady());
  ASSERT_TRUE(f.KillPlayer());
  ASSERT_TRUE(f.RunUntilGroup(PopupGroup::Revive, 6));
  const float start = f.popup().ReviveTimeLeft();
  EXPECT_NEAR(start, PopupPage::kReviveSeconds, 0.05f);
  f.h.Tap("ButtonSubOnSecond");
  EXPECT_NEAR(f.popup().ReviveTimeLeft(), start - 1, 1e-4f);
  f.h.Tap("ButtonSubOnSecond");
  // 3 s remain: the offer ends between 2.9 and 3.1 s later.
  f.h.RunSeconds(2.85);
  EXPECT_EQ(f.group(), PopupGroup::Revive);
  f.h.RunSeconds(0.3);
  EXPECT_NE(f.group(), PopupGroup::Revive);
  EXPECT_TRUE(f.ui().Banner->PreGameover->IsActive());
}

TEST(Victory, TheResultDoublesTheCoinsOnceAndNextPlaysTheNextLevelWithItsWaves) {
  PagesFight f(AdsFill::Fill, {OneWave({Entry(0.1)}), OneWave({Entry(0.1), Entry(0.2)})});
  ASSERT_TRUE(f.RunUntilPlaying());
  ASSERT_TRUE(f.h.RunUntil([&] { return !f.lm().Spawned().empty(); }, 3));
  f.gc().CurCoin = 7;  // picked up during the fight, already in the balance
  GameData::SetTotalCoin(107);
  for (Enemy* e : f.lm().Spawned()) e->ForceDead();
  ASSERT_TRUE(f.RunUntilGroup(PopupGroup::Result, 8));
  EXPECT_EQ(f.popup().txtGold->String(), "+7");
  ASSERT_TRUE(f.RunUntilRewardReady());
  ASSERT_TRUE(f.h.Tap("ButtonX2Gold"));
  f.h.RunSeconds(AdCardPage::kVideoSeconds + 0.2);
  ASSERT_TRUE(f.h.Tap("ButtonCloseAd"));
  EXPECT_EQ(GameData::TotalCoin(), 114) << "doubling gives exactly CurCoin more";
  f.h.Tap("ButtonClaim");  // the flow went on with the video: a claim now changes nothing
  ASSERT_TRUE(f.RunUntilGroup(PopupGroup::Complete));
  EXPECT_EQ(GameData::TotalCoin(), 114);
  EXPECT_EQ(f.popup().TitleComplete->String(), "LEVEL 1 COMPLETED");
  ASSERT_TRUE(f.h.Tap("ButtonNext"));
  ASSERT_TRUE(f.RunUntilPlaying());
  EXPECT_EQ(f.lm().CurLevelIndex(), 1);
  EXPECT_TRUE(f.h.RunUntil([&] { return f.lm().TotalEnemiesInScene >= 2; }, 3))
      << "the next level lets out its waves";
  f.h.Tick();
  EXPECT_TRUE(f.ui().GamePage->IsShown()) << "with its HUD";
}

TEST(Victory, AFightWithoutCoinsSkipsTheResultAndClaimRunsTheFlowOnce) {
  PagesFight f(AdsFill::None, {OneWave({Entry(0.1)})});
  ASSERT_TRUE(f.RunUntilPlaying());
  ASSERT_TRUE(f.h.RunUntil([&] { return !f.lm().Spawned().empty(); }, 3));
  for (Enemy* e : f.lm().Spawned()) e->ForceDead();
  ASSERT_TRUE(f.h.RunUntil([&] { return f.group() != PopupGroup::None; }, 8));
  EXPECT_EQ(f.group(), PopupGroup::Complete);
  EXPECT_TRUE(f.ui().Banner->PreComplete->IsActive() == false);
}

TEST(Victory, NextAfterTheLastLevelLeadsBackToTheMenus) {
  std::vector<LevelInfor> levels(27, OneWave({Entry(60)}));
  PagesFight f(AdsFill::None, levels, false);
  f.ui().StartStoryLevel(26);
  ASSERT_TRUE(f.RunUntilPlaying());
  GameController::GameState = GameState::Complete;
  f.popup().ShowComplete();
  ASSERT_EQ(f.group(), PopupGroup::Complete);
  if (f.ui().PopupNotifyUnlockLevel->IsShown()) {
    ASSERT_TRUE(f.h.Tap("ButtonGet"));  // the last level's fighter, announced first
  }
  ASSERT_TRUE(f.h.Tap("ButtonNext"));
  f.h.Tick();
  EXPECT_TRUE(f.ui().LevelPage->IsShown());
  EXPECT_EQ(GameController::GameState, GameState::None);
}

// A won level that grants a fighter opens it and announces it over the complete popup; EQUIP
// takes it into the next fight, GET keeps the fighter in use.
TEST(Victory, ALevelThatGrantsAFighterAnnouncesItAndOffersToEquipIt) {
  for (const bool isEquipped : {true, false}) {
    std::vector<LevelInfor> levels(GameConfig::MaxLevelIndex, OneWave({Entry(60)}));
    PagesFight f(AdsFill::None, levels, false);
    GameData& p = *GameData::Instance;
    const auto& fighters = p.CharacterInfors->Items;
    int index = -1;
    for (std::size_t i = 1; i < fighters.size() && index < 0; ++i)
      if (fighters[i].LevelUnlock > 0) index = static_cast<int>(i);
    ASSERT_GT(index, 0) << "the campaign grants fighters";
    const int level = fighters[static_cast<std::size_t>(index)].LevelUnlock;
    p.CharacterUnlock.Items[static_cast<std::size_t>(index)] = {};
    const int own = p.CurPlayerIndex();
    f.ui().StartStoryLevel(level - 1);
    ASSERT_TRUE(f.RunUntilPlaying());
    GameController::GameState = GameState::Complete;
    f.popup().ShowComplete();
    PopupNotifyUnlockLevel& granted = *f.ui().PopupNotifyUnlockLevel;
    ASSERT_TRUE(granted.IsShown());
    EXPECT_TRUE(p.CharacterUnlock.IsOpen(index)) << "opened before any choice";
    EXPECT_EQ(granted.TxtContent->String(),
              UiStyle::Upper(fighters[static_cast<std::size_t>(index)].Name) + " unlocked");
    EXPECT_EQ(f.group(), PopupGroup::Complete) << "the complete popup waits under it";
    ASSERT_TRUE(f.h.Tap(isEquipped ? "ButtonEquipNew" : "ButtonGet"));
    f.h.Tick();
    EXPECT_FALSE(granted.IsShown());
    EXPECT_EQ(p.CurPlayerIndex(), isEquipped ? index : own);
    EXPECT_TRUE(f.h.Tap("ButtonNext") || f.h.Tap("ButtonMenu")) << "and the flow goes on";
  }
}

}  // namespace
}  // namespace torvik::testing

namespace torvik::testing {
namespace {

// A won bout of the other modes leaves the fight cleanly for the menus, and a tournament bout is
// recorded once however often Claim is tapped.
TEST(Victory, AWonTournamentBoutIsRecordedOnceAndLeavesTheFight) {
  PagesFight f(AdsFill::None);
  ASSERT_TRUE(f.RunUntilPlaying());
  TournamentUnlock& t = GameData::Instance->TournamentUnlock;
  t.EnsureBracket();
  const int round = t.CurRound;
  f.gc().GameMode = GameMode::Tournament;
  f.gc().CurCoin = 5;
  GameController::GameState = GameState::Complete;
  f.popup().ShowComplete();
  ASSERT_EQ(f.group(), PopupGroup::Result);
  f.h.Tap("ButtonClaim");
  f.popup().ButtonClaimClick();  // a second tap
  f.h.Tick();
  EXPECT_EQ(t.CurRound, round + 1);
  EXPECT_EQ(t.Round(round + 1)[0].CharacterWinIndex, 0) << "the player's line won";
  EXPECT_TRUE(f.ui().TournamentPage->IsShown()) << "back to the bracket";
  EXPECT_FALSE(f.popup().IsShown());
  EXPECT_EQ(GameController::GameState, GameState::None);
  EXPECT_FALSE(f.h.Player().GetGameObject().IsActiveSelf()) << "the fight is stopped";
}

}  // namespace
}  // namespace torvik::testing

namespace torvik::testing {
namespace {

// After a trial fight the offer to keep the fighter comes first, once; coins buy it when the
// player has them, and the flow goes on to the result.
TEST(Trial, TheOfferComesBeforeTheResultOnceAndCoinsBuyTheFighter) {
  PagesFight f(AdsFill::None);
  ASSERT_TRUE(f.RunUntilPlaying());
  GameData& profile = *GameData::Instance;
  int index = -1;
  for (std::size_t i = 1; i < profile.CharacterInfors->Items.size(); ++i) {
    const auto& c = profile.CharacterInfors->Items[i];
    if (c.CoinValue > 0 && c.LevelUnlock < 1 &&
        !profile.CharacterUnlock.IsOpen(static_cast<int>(i)))
      index = static_cast<int>(i);
  }
  ASSERT_GE(index, 0) << "the catalogue sells a fighter for coins without a level";
  const int price = static_cast<int>(profile.CharacterInfors->Items[index].CoinValue);
  GameController::IsTrial = true;
  GameController::PlayerTrialIndex = index;
  f.gc().CurCoin = 3;
  GameData::SetTotalCoin(price - 1);
  GameController::GameState = GameState::Gameover;
  f.popup().ShowGameover();
  ASSERT_EQ(f.group(), PopupGroup::Unlock);
  EXPECT_FALSE(GameController::IsTrial) << "once per trial";
  ASSERT_TRUE(f.h.Tap("ButtonCoinUnlock"));
  EXPECT_EQ(f.ui().NotifyManager->TxtContent->String(), "Not enough coin!");
  EXPECT_FALSE(profile.CharacterUnlock.IsOpen(index));
  GameData::SetTotalCoin(price + 4);
  ASSERT_TRUE(f.h.Tap("ButtonCoinUnlock"));
  EXPECT_TRUE(profile.CharacterUnlock.IsOpen(index));
  EXPECT_EQ(GameData::TotalCoin(), 4);
  EXPECT_EQ(profile.CurPlayerIndex(), index) << "a story trial bought is the fighter in use";
  EXPECT_EQ(f.group(), PopupGroup::Result) << "then the coins of the fight";
}

// The profile stops taking writes mid-fight (a full disk, a file turned read-only): the toast
// says so once per outage, the fight goes on, and the coins won meanwhile reach the file when it
// takes writes again.
TEST(SaveFailure, TheToastSaysOnceThatProgressCannotBeSavedAndTheFightGoesOn) {
  PagesFight f;
  ASSERT_TRUE(f.RunUntilPlaying());
  NotifyManager& notify = *f.ui().NotifyManager;
  sqlite3* db = f.h.Store().Database();
  ASSERT_EQ(sqlite3_exec(db, "PRAGMA query_only = 1", nullptr, nullptr, nullptr), SQLITE_OK);
  const int before = GameData::TotalCoin();
  GameData::AddTotalCoin(2);
  f.h.Tick();
  EXPECT_TRUE(notify.IsToastShown());
  EXPECT_EQ(notify.TxtContent->String(), UiManager::kCannotSaveText);
  f.h.RunSeconds(NotifyManager::kToastSeconds + 0.5);
  GameData::AddTotalCoin(2);
  f.h.Tick();
  EXPECT_FALSE(notify.IsToastShown()) << "one toast per outage";
  EXPECT_EQ(GameController::GameState, GameState::Playing);
  ASSERT_EQ(sqlite3_exec(db, "PRAGMA query_only = 0", nullptr, nullptr, nullptr), SQLITE_OK);
  GameData::AddTotalCoin(2);
  EXPECT_FALSE(f.h.Store().HasPendingWrites());
  EXPECT_EQ(f.h.Store().GetInt("TotalCoin"), before + 6);
}

}  // namespace
}  // namespace torvik::testing
