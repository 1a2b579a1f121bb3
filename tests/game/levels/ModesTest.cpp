// The one-on-one modes end to end through the pages: the opponent each mode places (its look,
// place, HP and round row, the boss bar), a versus and a tournament bout won and lost with the
// record they leave, the training partner that comes back the frame after it dies and drops
// nothing, and the bracket kept across a restart.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>

#include "../ui/PagesFixture.h"
#include "engine/platform/Random.h"
#include "engine/pool/ObjectPool.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/core/EffectManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GamePool.h"
#include "game/core/GameReferences.h"
#include "game/enemies/TournamentInfor.h"
#include "game/fighters/CharacterHp.h"
#include "game/profile/GameData.h"
#include "game/ui/GamePage.h"
#include "game/ui/HomePage.h"
#include "game/ui/TournamentPage.h"

namespace torvik::testing {
namespace {

// Call this only while an opponent is placed, since front() needs a non-empty list. The count
// check records a failure but does not stop the test.
Enemy& OnlyOpponent(PagesFight& f) {
  EXPECT_EQ(f.lm().Enemies.size(), 1u);
  return *static_cast<Enemy*>(f.lm().Enemies.front());
}

// The damage is far above the 500 and 600 HP of the bouts, so one blow that lands is enough. The
// character is named as its own attacker, which saves the helper from needing a second one.
void Knock(BaseCharacter& c) {
  c.TakeDam(1e6f, true, c.GetTransform().Position(), &c.GetTransform(), DamSource::NormalDam);
}

// After a bout the menus take over: the bracket after a tournament bout, home after the others.
bool MenuShown(PagesFight& f, GameMode mode) {
  return mode == GameMode::Tournament ? f.ui().TournamentPage->IsShown()
                                      : f.ui().HomePage->IsShown();
}

// A bout of `mode` started from the menus, the way the home page starts it.
std::unique_ptr<PagesFight> StartBout(GameMode mode) {
  // One frame runs after StartMode, but the fight need not be in play yet. Callers wait with
  // RunUntilPlaying before they touch the opponent.
  auto f = std::make_unique<PagesFight>(AdsFill::None, std::vector<LevelInfor>{}, false);
  f->ui().StartMode(mode);
  f->h.Tick();
  return f;
}

// One mode of the parameterised tests. Hp is the maximum expected for both the opponent and the
// player.
struct BoutCase {
  const char* Name;
  GameMode Mode;
  float Hp;
};

// Training is not among the parameters, because its fight does not end when the opponent dies.
class OneOnOne : public ::testing::TestWithParam<BoutCase> {};

TEST_P(OneOnOne, TheOpponentStandsAtItsPlaceWithTheModesHpRowAndBossBar) {
  const BoutCase& c = GetParam();
  auto f = StartBout(c.Mode);
  ASSERT_TRUE(f->RunUntilPlaying());
  Enemy& e = OnlyOpponent(*f);
  const eng::Vec3 p = e.GetTransform().Position();
  EXPECT_FLOAT_EQ(p.x, 5);
  EXPECT_GE(p.y, GameConfig::Instance->BottomY);
  EXPECT_LE(p.y, GameConfig::Instance->TopY);
  EXPECT_FLOAT_EQ(e.CharacterHp->MaxHp, c.Hp) << "whatever the template says";
  EXPECT_FLOAT_EQ(e.CharacterHp->CurHp, c.Hp);
  EXPECT_FLOAT_EQ(f->h.Player().CharacterHp->MaxHp, c.Hp) << "the player fights on equal terms";
  // The row is one of the table's, and the fighter's look is the catalogue's.
  const auto& rows = GameData::Instance->TournamentData->Rows;
  const TournamentRownData& row = e.GetGameObject().GetComponent<TournamentInfor>()->Data;
  // Compares by value: the row the opponent carries has to equal some row of the table, whichever
  // one was drawn.
  EXPECT_NE(std::find(rows.begin(), rows.end(), row), rows.end());
  // The flag gathers the result over the whole catalogue, so one matching name is enough.
  bool isFighterLook = false;
  for (const CharacterInfor& ci : GameData::Instance->CharacterInfors->Items)
    isFighterLook |= ci.Name == e.CharacterInfor.Name;
  EXPECT_TRUE(isFighterLook) << e.CharacterInfor.Name;
  std::string upper = e.CharacterInfor.Name;
  // toupper is undefined for negative values, so each char passes through unsigned char first.
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  EXPECT_EQ(f->ui().GamePage->TxtBossName().String(), upper) << "the boss bar names the opponent";
  // The arena is centred on x = 0, so one radius gives both bounds.
  EXPECT_EQ(f->lm().LeftBound, -f->lm().BigBossMapRadius);
  EXPECT_EQ(f->lm().RightBound, f->lm().BigBossMapRadius);
}

TEST_P(OneOnOne, AKnockOutWinsTheBoutAndTheFightIsLeftForTheMenus) {
  const BoutCase& c = GetParam();
  auto f = StartBout(c.Mode);
  ASSERT_TRUE(f->RunUntilPlaying());
  // A reference to the live record, so t.CurRound moves as the bout is settled. The round is
  // copied out first to have something to compare with.
  TournamentUnlock& t = GameData::Instance->TournamentUnlock;
  const int round = t.CurRound;
  Knock(OnlyOpponent(*f));
  // The state is awaited before the menus, because it is back at None by the time they are shown.
  ASSERT_TRUE(f->h.RunUntil([] { return GameController::GameState == GameState::Complete; }, 2));
  ASSERT_TRUE(f->RunThroughAds([&] { return MenuShown(*f, c.Mode); }, 12));
  EXPECT_FALSE(f->popup().IsShown());
  EXPECT_EQ(GameController::GameState, GameState::None);
  if (c.Mode == GameMode::Tournament) {
    // The result of a round is kept in the next column: a win in round 0 sets CurRound to 1 and
    // the first match of Round(1) to win index 0, the player's side.
    EXPECT_EQ(t.CurRound, round + 1);
    EXPECT_EQ(t.Round(round + 1)[0].CharacterWinIndex, 0) << "the player's line won";
    // Written to the store, not only held in memory.
    TournamentUnlock stored;
    // A second record reads the same store, so only what was really written can show up in it.
    // FighterCount is copied before LoadData, so the stored text is read under the same catalogue
    // size as the live one.
    stored.Store = &f->h.Store();
    stored.FighterCount = t.FighterCount;
    stored.LoadData();
    EXPECT_EQ(stored.CurRound, round + 1);
  } else {
    EXPECT_EQ(t.CurRound, round) << "a versus bout leaves the tournament alone";
  }
}

TEST_P(OneOnOne, ALostBoutEndsThroughTheDefeatPopups) {
  const BoutCase& c = GetParam();
  auto f = StartBout(c.Mode);
  ASSERT_TRUE(f->RunUntilPlaying());
  TournamentUnlock& t = GameData::Instance->TournamentUnlock;
  const int round = t.CurRound;
  // Reviving is ruled out before the kill, so this death is final and the state can go on to
  // Gameover.
  f->lm().CanRevive = false;
  ASSERT_TRUE(f->KillPlayer());
  ASSERT_TRUE(f->h.RunUntil([] { return GameController::GameState == GameState::Gameover; }, 6));
  if (c.Mode == GameMode::Tournament) {
    // Out of the tournament: the loss is written and the record closed.
    ASSERT_TRUE(f->RunThroughAds([&] { return MenuShown(*f, c.Mode); }, 12));
    // Win index 1 marks the opponent's side. The loss is looked up at round + 1, taken before the
    // bout, because CurRound itself has jumped to QuitRound by now.
    EXPECT_EQ(t.Round(round + 1)[0].CharacterWinIndex, 1) << "the opponent's line won";
    EXPECT_EQ(t.CurRound, TournamentUnlock::QuitRound);
    // A closed tournament has no next opponent, which reads as -1.
    EXPECT_EQ(t.GetTargetSkinName(), -1);
  } else {
    // Only a versus loss is followed to the Gameover popup here; the tournament branch runs on
    // until the bracket page is shown.
    ASSERT_TRUE(f->RunUntilGroup(PopupGroup::Gameover));
    EXPECT_EQ(t.CurRound, round);
  }
  EXPECT_FALSE(f->lm().IsCompleted());
}

// The lambda turns the case name into the test's suffix. GoogleTest accepts only letters, digits
// and underscores there, and each name must be unique.
INSTANTIATE_TEST_SUITE_P(Modes, OneOnOne,
                         ::testing::Values(BoutCase{"Venus", GameMode::Venus, 500},
                                           BoutCase{"Tournament", GameMode::Tournament, 600}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(Tournament, TheBoutIsFoughtAgainstTheFighterTheBracketShowsWithTheRoundsRow) {
  auto f = StartBout(GameMode::Tournament);
  ASSERT_TRUE(f->RunUntilPlaying());
  TournamentUnlock& t = GameData::Instance->TournamentUnlock;
  Enemy& e = OnlyOpponent(*f);
  // In a round the player holds entry 0 and the opponent entry 1. CharacterWin is an index into
  // the fighter catalogue, which is how the name is found below.
  const int shown = t.Round(t.CurRound)[1].CharacterWin;
  EXPECT_EQ(e.CharacterInfor.Name,
            GameData::Instance->CharacterInfors->Items[static_cast<std::size_t>(shown)].Name);
  EXPECT_EQ(e.GetGameObject().GetComponent<TournamentInfor>()->Data,
            *GameData::Instance->TournamentData->RowForRound(t.CurRound));
}

TEST(Tournament, AFinishedTournamentGivesWayToANewOneAndThePlayerEntersIt) {
  auto f = std::make_unique<PagesFight>(AdsFill::None, std::vector<LevelInfor>{}, false);
  TournamentUnlock& t = GameData::Instance->TournamentUnlock;
  // Puts the record in the state a lost tournament leaves behind, without playing one.
  t.CurRound = TournamentUnlock::QuitRound;
  t.SaveData();
  // Fighter 2 is used because 0 is the default index, and a fighter that was never entered would
  // look the same as fighter 0.
  f->gc().ForcedFighterIndex = 2;
  f->ui().StartMode(GameMode::Tournament);
  ASSERT_TRUE(f->RunUntilPlaying());
  EXPECT_EQ(t.CurRound, 0);
  // Entry 0 of the first round is the player's place, so the chosen fighter has to stand there in
  // the new bracket.
  EXPECT_EQ(t.Round1[0].CharacterWin, 2);
  EXPECT_EQ(t.CurPlayerIndex, 2);
  EXPECT_EQ(f->gc().FightingIndex(), 2);
  EXPECT_EQ(OnlyOpponent(*f).CharacterHp->MaxHp, GameConfig::TournamentModeHp);
}

TEST(Tournament, TheBracketAndThePlayersFighterSurviveARestart) {
  // Both runs have to open the same folder, so its name is fixed within the test. The process id
  // keeps test processes running side by side apart.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      (std::string("torvik_modes_bracket_restart") + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::vector<MatchInfor> round1, round2;
  int player = -1;
  {
    // The first run lives in this block only. It is destroyed at the closing brace, before the
    // second run opens the same folder.
    auto f = PagesFight::StartUp(dir);
    f->gc().ForcedFighterIndex = 3;
    f->ui().StartMode(GameMode::Tournament);
    ASSERT_TRUE(f->RunUntilPlaying());
    Knock(OnlyOpponent(*f));
    ASSERT_TRUE(f->RunThroughAds([&] { return MenuShown(*f, GameMode::Tournament); }, 12));
    const TournamentUnlock& t = GameData::Instance->TournamentUnlock;
    ASSERT_EQ(t.CurRound, 1);
    // The record belongs to the running game, so its values are copied out before the game goes
    // away.
    round1 = t.Round1;
    round2 = t.Round2;
    player = t.CurPlayerIndex;
  }
  {
    auto f = PagesFight::StartUp(dir);
    const TournamentUnlock& t = GameData::Instance->TournamentUnlock;
    EXPECT_EQ(t.CurRound, 1);
    EXPECT_EQ(t.Round1, round1);
    EXPECT_EQ(t.Round2, round2);
    EXPECT_EQ(t.CurPlayerIndex, player);
    EXPECT_EQ(GameData::Instance->CurTourPlayerIndex, player) << "the entered fighter, not 0";
    // The next bout is the next round's, fought by the same fighter.
    f->ui().StartMode(GameMode::Tournament);
    ASSERT_TRUE(f->RunUntilPlaying());
    EXPECT_EQ(f->gc().FightingIndex(), player);
    // The opponent is looked up in the copy from the first run: entry 1 of Round2 is who the
    // player meets at CurRound 1.
    EXPECT_EQ(
        OnlyOpponent(*f).CharacterInfor.Name,
        GameData::Instance->CharacterInfors->Items[static_cast<std::size_t>(round2[1].CharacterWin)]
            .Name);
  }
  std::filesystem::remove_all(dir);
}

// Counts coins and other drops now in use: instances the pool has made minus those lying free.
// Three made and three free count as 0, so drops already returned to the pool are not seen.
std::size_t SpawnedItems() {
  GameReferences& refs = *GameReferences::Instance;
  std::size_t n = 0;
  for (const eng::ObjectTemplate* t : {&refs.CoinItem, &refs.HpItem, &refs.GayItem})
    n += GamePool::EffectPool->InstanceCount(*t) - GamePool::EffectPool->FreeCount(*t);
  return n;
}

TEST(Training, APartnerComesBackTheFrameAfterItDiesAtItsMarkerAndDropsNothing) {
  auto f = StartBout(GameMode::Training);
  ASSERT_TRUE(f->RunUntilPlaying());
  // Five kills in a row, to show that the replacement keeps working and is not a one-time event.
  for (int kill = 0; kill < 5; ++kill) {
    Enemy& partner = OnlyOpponent(*f);
    EXPECT_FLOAT_EQ(partner.CharacterHp->MaxHp, GameConfig::TrainingModeHp);
    EXPECT_FALSE(partner.CharacterHp->IsShownAsBoss()) << "a partner is no boss";
    // A partner casting its big move shrugs blows off; the next blow after it lands.
    ASSERT_TRUE(f->h.RunUntil(
        [&] {
          if (!partner.IsDead) Knock(partner);
          return partner.IsDead;
        },
        6));
    // The dead partner leaves the list at once and its replacement needs one more frame, so the
    // list is empty exactly here.
    EXPECT_TRUE(f->lm().Enemies.empty());
    f->h.Tick();
    ASSERT_EQ(f->lm().Enemies.size(), 1u) << "the next partner, the following frame";
    Enemy& next = OnlyOpponent(*f);
    // The two are compared by address: the newcomer must be another object, not the dead partner
    // revived in place.
    EXPECT_NE(&next, &partner);
    EXPECT_LE(std::fabs(next.GetTransform().Position().x), 10.f);
    const eng::ObjectTemplate& marker = EffectManager::Instance->NotifyTelePosition;
    // Instances made minus instances free gives the markers in use, and at least one has to be
    // out.
    EXPECT_GE(GamePool::EffectPool->InstanceCount(marker) - GamePool::EffectPool->FreeCount(marker),
              1u)
        << "the teleport marker shows where it comes in";
    // Lets the fight run on with the new partner before the next kill.
    f->h.RunSeconds(2.5);
  }
  EXPECT_EQ(SpawnedItems(), 0u) << "training drops nothing";
  EXPECT_EQ(GameController::GameState, GameState::Playing) << "training never ends by itself";
  // The first partner plus one replacement for each of the five kills makes six.
  EXPECT_EQ(f->lm().OpponentsPlaced(), 6);
}

TEST(Training, APartnerAppearsNearThePlayerAndNeverBeyondTheArena) {
  struct Case {
    float PlayerX, Low, High;
  };
  // A fixed seed repeats the same draws on each run, so a failure can be reproduced.
  eng::Random random(5);
  // The bounds are the player's x plus and minus 5, cut to the arena's -10 to 10. At 8 that is 3
  // to 13, cut to 10; at 14, already outside, it is 9 to 19, cut to 10.
  for (const Case& c : {Case{0, -5, 5}, Case{8, 3, 10}, Case{-8, -10, -3}, Case{14, 9, 10}}) {
    for (int i = 0; i < 200; ++i) {
      const eng::Vec3 p = LevelManager::TrainingSpawnPosition(c.PlayerX, -1, 1, random);
      ASSERT_GE(p.x, c.Low) << c.PlayerX;
      ASSERT_LE(p.x, c.High) << c.PlayerX;
      ASSERT_GE(p.y, -1);
      ASSERT_LE(p.y, 1);
    }
  }
}

}  // namespace
}  // namespace torvik::testing

namespace torvik::testing {
namespace {

TEST(TournamentBracket, AFreshRecordShowsTheSixteenAndNothingDecidedAWinFillsTheNextColumn) {
  auto f = std::make_unique<PagesFight>(AdsFill::None, std::vector<LevelInfor>{}, false);
  TournamentPage& page = *f->ui().TournamentPage;
  TournamentUnlock& t = GameData::Instance->TournamentUnlock;
  // Starts from a drawn bracket that nobody has entered, the state in which the page offers to
  // join.
  t.CreateNewData();
  t.IsStarted = false;
  page.Show();
  for (int i = 0; i < 16; ++i) {
    EXPECT_GE(page.SlotAt(0, i).Fighter, 0) << i;
    EXPECT_FALSE(page.SlotAt(0, i).IsLoser) << i;
  }
  // Fighter -1 marks a slot that is not decided yet. The first slot stands for its whole column
  // here.
  for (int r = 1; r < TournamentUnlock::RoundCount; ++r) EXPECT_EQ(page.SlotAt(r, 0).Fighter, -1);
  EXPECT_TRUE(page.ButtonJoinTournament->IsActive());
  EXPECT_FALSE(page.ButtonNewTournament->IsActive());

  ASSERT_TRUE(f->h.Tap("ButtonJoinTournament"));
  ASSERT_TRUE(f->RunUntilPlaying(6));
  // Read after joining, since entering the tournament is what fixes the player's fighter.
  const int player = t.CurPlayerIndex;
  Knock(OnlyOpponent(*f));
  ASSERT_TRUE(f->RunThroughAds([&] { return page.IsShown(); }, 12));
  EXPECT_EQ(page.SlotAt(1, 0).Fighter, player) << "the player's line";
  EXPECT_TRUE(page.SlotAt(0, 1).IsLoser) << "the beaten opponent is greyed";
  EXPECT_FALSE(page.SlotAt(0, 0).IsLoser);
  int losers = 0;
  for (int i = 0; i < 16; ++i) losers += page.SlotAt(0, i).IsLoser ? 1 : 0;
  // Sixteen entrants make eight matches with one loser each, so the other seven results have to be
  // shown along with the player's.
  EXPECT_EQ(losers, 8);
  for (int i = 0; i < 8; ++i) EXPECT_GE(page.SlotAt(1, i).Fighter, 0);
  // Only the round just fought is revealed; the column after it stays empty.
  EXPECT_EQ(page.SlotAt(2, 0).Fighter, -1);
}

TEST(TournamentBracket, AnEndedTournamentOffersANewOneEnteredWithTheFighterInUse) {
  auto f = std::make_unique<PagesFight>(AdsFill::None, std::vector<LevelInfor>{}, false);
  TournamentPage& page = *f->ui().TournamentPage;
  TournamentUnlock& t = GameData::Instance->TournamentUnlock;
  t.CurRound = TournamentUnlock::QuitRound;
  // Fills in the player's line up to the final, which is why the loop below finds a fighter in the
  // first slot of each column.
  t.UpdateFinish();
  page.Show();
  EXPECT_FALSE(page.ButtonJoinTournament->IsActive());
  ASSERT_TRUE(page.ButtonNewTournament->IsActive());
  for (int r = 0; r < TournamentUnlock::RoundCount; ++r)
    EXPECT_GE(page.SlotAt(r, 0).Fighter, 0) << "filled to the end";
  ASSERT_TRUE(f->h.Tap("ButtonNewTournament"));
  EXPECT_EQ(t.CurRound, 0);
  EXPECT_EQ(t.CurPlayerIndex, GameData::Instance->CurPlayerIndex());
  EXPECT_TRUE(page.ButtonJoinTournament->IsActive());
  // Reads the store through a separate record, to prove that the button saved the new bracket and
  // did not just change it in memory.
  TournamentUnlock stored;
  stored.Store = &f->h.Store();
  stored.FighterCount = t.FighterCount;
  stored.LoadData();
  EXPECT_EQ(stored.CurRound, 0) << "saved";
  EXPECT_EQ(stored.Round1, t.Round1);
}

}  // namespace
}  // namespace torvik::testing
