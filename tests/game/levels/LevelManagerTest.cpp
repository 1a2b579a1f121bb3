// Story levels through the whole booted game: waves, spawn positions, attack slots, completion
// and the bot playing the first levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "../LevelFight.h"
#include "../TraceFile.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/store/SettingsStore.h"
#include "game/core/EnemyKind.h"
#include "game/core/GameController.h"
#include "game/fighters/CharacterHp.h"
#include "game/fighters/Enemy.h"
#include "game/fighters/PlayerController.h"
#include "game/levels/LevelCatalog.h"
#include "game/levels/LevelManager.h"

namespace torvik::testing {
namespace {

// Builds one wave entry; the fields not set here keep the record's defaults. The type is the plain
// number of the kind, counted from 0, so 2 gives the kind whose level name is Enemy3.
EnemyInfor Entry(float delay, bool isWait = false, bool isBoss = false, int type = 0) {
  EnemyInfor e;
  e.Delay = delay;
  e.IsWait = isWait;
  e.IsBoss = isBoss;
  e.Type = static_cast<EType>(type);
  return e;
}

// Wraps each inner list as one wave, in order. The lists arrive by value, so moving them out
// empties only this function's own copy.
LevelInfor Level(std::vector<std::vector<EnemyInfor>> waves) {
  LevelInfor l;
  for (auto& w : waves) l.Waves.push_back(WaveInfor{true, std::move(w)});
  return l;
}

// A booted game playing one hand-made level with standing enemies.
class StoryFight : public LevelFight {
 public:
  explicit StoryFight(LevelInfor level, std::uint64_t seed = 1)
      : LevelFight(std::move(level), seed) {
    // The hook is set before Start() so that no win can slip past the counter. It captures this,
    // so the fight must stay at the address where it was built.
    lm().Seams.OnLevelCompleted = [this] { ++completions; };
    Start();
  }
  // The list keeps the dead as well: after two kills and one new arrival it holds 3. Tests use it
  // to count arrivals, not survivors.
  int Spawned() { return static_cast<int>(lm().Spawned().size()); }
  // Kills every enemy alive now.
  void KillAll() {
    for (Enemy* e : lm().Spawned())
      if (!e->IsDead) e->ForceDead();
  }
  int completions = 0;
};

// The delays 1, 2 and 3 give arrivals at 1, 2 and 3 seconds. If each delay ran from the entry
// before it, they would come at 1, 3 and 6.
TEST(LevelWaves, EntryDelaysCountFromTheStartOfTheWave) {
  StoryFight f(Level({{Entry(1), Entry(2), Entry(3)}}));
  EXPECT_EQ(f.lm().TotalEnemiesInScene, 3) << "every entry counts from the first frame";
  std::vector<double> appeared;
  const double start = f.h.Scene().Time().Time();
  f.h.RunUntil(
      [&] {
        // The loop adds a time for each new arrival since the last check, so two enemies appearing
        // in the same frame would both be recorded.
        while (static_cast<int>(appeared.size()) < f.Spawned())
          appeared.push_back(f.h.Scene().Time().Time() - start);
        return appeared.size() == 3;
      },
      5);
  ASSERT_EQ(appeared.size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(appeared[static_cast<std::size_t>(i)], i + 1.0, 0.05) << i;
}

// The first two entries share a delay of 0.5 s and appear together. The second has IsWait, so the
// third is held until both are dead, and only then does its own 0.5 s begin.
TEST(LevelWaves, AnEntryWithIsWaitHoldsTheRestUntilTheSceneIsClear) {
  StoryFight f(Level({{Entry(0.5), Entry(0.5, true), Entry(0.5)}}));
  f.h.RunSeconds(3);
  EXPECT_EQ(f.Spawned(), 2) << "the third entry waits";
  EXPECT_EQ(f.lm().TotalEnemiesInScene, 2);
  f.lm().Spawned()[0]->ForceDead();
  f.h.RunSeconds(2);
  EXPECT_EQ(f.Spawned(), 2) << "one wave enemy is still up";
  f.lm().Spawned()[1]->ForceDead();
  f.h.RunSeconds(0.3);
  EXPECT_EQ(f.Spawned(), 2) << "the held entry has its own delay still to run";
  // 0.3 s and 0.4 s make 0.7 s since the last death, which is past the held entry's 0.5 s.
  f.h.RunSeconds(0.4);
  EXPECT_EQ(f.Spawned(), 3);
}

TEST(LevelWaves, TheNextWaveStartsWithTheLastDeathAfterTheWaveIsOut) {
  StoryFight f(Level({{Entry(0.2), Entry(0.2)}, {Entry(0.2)}}));
  f.h.RunSeconds(1);
  ASSERT_EQ(f.Spawned(), 2);
  // Once both entries are out, the wave counts as ended and the index already points at the second
  // wave, though that wave still waits for the last death.
  EXPECT_TRUE(f.lm().IsEndWave);
  EXPECT_EQ(f.lm().CurWaveIndex, 1);
  f.lm().Spawned()[0]->ForceDead();
  f.h.RunSeconds(1);
  EXPECT_EQ(f.Spawned(), 2) << "one enemy of the first wave is left";
  // An enemy placed on the map (not a wave enemy) does not hold the next wave back.
  f.lm().Spawned()[1]->IsReadyOnMap = true;
  f.lm().TotalEnemiesInScene = 1;
  f.lm().Spawned()[1]->IsReadyOnMap = false;
  f.lm().Spawned()[1]->ForceDead();
  // No frame runs between the death and this check, so the kill itself releases the second wave.
  // Its enemy still needs its 0.2 s, which is why the arrival is checked later.
  EXPECT_EQ(f.lm().WavesReleased(), 2);
  f.h.RunSeconds(0.5);
  EXPECT_EQ(f.Spawned(), 3);
}

// Three ways to get stuck: a wait with no entry behind it, a wave with nobody whose death could
// start the next one, and a last wave that must still lead to the win.
TEST(LevelWaves, ALastEntryWithIsWaitOrAnEmptyWaveNeverStallsTheLevel) {
  StoryFight f(Level({{Entry(0.2, true)}, {}, {Entry(0.2)}}));
  f.h.RunSeconds(1);
  ASSERT_EQ(f.Spawned(), 1);
  f.KillAll();
  // Two arrivals in all is right, since the middle wave brings nobody.
  ASSERT_TRUE(f.h.RunUntil([&] { return f.Spawned() == 2; }, 3)) << "the empty wave is passed over";
  f.KillAll();
  EXPECT_TRUE(f.h.RunUntil([&] { return f.completions == 1; }, 3));
  // The empty wave counts as released too, so three waves go with only two enemies.
  EXPECT_EQ(f.lm().WavesReleased(), 3);
}

TEST(LevelSpawns, EntriesAppearJustPastTheViewAndComeBackInsideTheWalls) {
  // The view is 5.1 units half-wide, as on a story level: entries appear 6.1 to 7.1 units from
  // the camera, a unit or two out of sight.
  constexpr float kHalfView = 5.1f;
  struct Case {
    const char* name;
    float cameraX, left, right;
    int side;           // where every draw ends: -1 left of the camera, +1 right, 0 either
    bool isHeldInside;  // walls close on both sides: every draw is held a unit inside them
  };
  // With the camera at 8.9, the right side would need x from 15.0 to 16.0, past the limit of 13 (a
  // unit inside the wall at 14), so each draw lands left, at 1.8 to 2.8. The case at -8.9 mirrors
  // this. Walls at -5 and 5 leave no room on either side, so draws end at -4 or 4.
  const Case cases[] = {
      {"centre: both sides fit", 0, -14, 14, 0, false},
      {"at the right wall: all on the left side", 8.9f, -14, 14, -1, false},
      {"at the left wall: all on the right side", -8.9f, -14, 14, 1, false},
      {"narrow area: held a unit inside the walls", 0, -5, 5, 0, true},
  };
  for (const Case& c : cases) {
    // Each case starts its own generator from the same seed, so results repeat and do not depend
    // on the order of the table.
    eng::Random rng(17);
    int left = 0;
    for (int i = 0; i < 400; ++i) {
      eng::Vec3 p =
          LevelManager::EntrySpawnPosition(c.cameraX, kHalfView, c.left, c.right, -1, 1, rng);
      ASSERT_GE(p.y, -1) << c.name;
      ASSERT_LE(p.y, 1) << c.name;
      ASSERT_GE(p.x, c.left + 1 - 1e-4f) << c.name;
      ASSERT_LE(p.x, c.right - 1 + 1e-4f) << c.name;
      left += p.x < c.cameraX;
      // At 4 units from the camera these points lie within the 5.1 units of view, so the
      // out-of-sight checks below cannot apply to them.
      if (c.isHeldInside) {
        EXPECT_NEAR(std::fabs(p.x), 4, 1e-3f) << c.name << " x " << p.x;
        continue;
      }
      // Out of sight, yet close enough to walk in at once.
      const float d = std::fabs(p.x - c.cameraX);
      EXPECT_GE(d, kHalfView + 1 - 1e-4f) << c.name << " x " << p.x;
      EXPECT_LE(d, kHalfView + 2 + 1e-4f) << c.name << " x " << p.x;
    }
    if (c.side < 0) {
      EXPECT_EQ(left, 400) << c.name;
    } else if (c.side > 0) {
      EXPECT_EQ(left, 0) << c.name;
    } else {
      // The smaller side must have more than 150 of the 400 draws. An even split gives about 200
      // each, so a strong lean to one side fails.
      EXPECT_GT(std::min(left, 400 - left), 150) << c.name << ": both sides drawn";
    }
  }
}

TEST(LevelCounts, SittingGroupsAndSidePairsCountForTheProgressBar) {
  LevelInfor l = Level({{Entry(5), Entry(5), Entry(5)}, {Entry(5), Entry(5)}});
  l.IsNgoiSanMap = true;
  l.SoNhomTrenMap = 2;
  l.SoLuongMoiNhom = 4;
  l.IsMoveFrom2Side = true;
  l.NumEnemyMoveFromSide = 3;
  StoryFight f(l);
  // Two waves give 3 + 2 = 5, two sitting groups of four give 8, and three from each of two sides
  // give 6: 19 in all.
  EXPECT_EQ(f.lm().TotalEnemiesOfLevel, 19);
  EXPECT_EQ(f.lm().Progress(), 0.f);
  // Each entry has a delay of 5 s, so at 5.2 s the first wave is out and the second has not begun.
  // Its three deaths are the 3 of 3/19.
  f.h.RunSeconds(5.2);
  f.KillAll();
  EXPECT_NEAR(f.lm().Progress(), 3.f / 19.f, 1e-6f);
}

TEST(LevelCounts, ALevelThatCountsNoEnemiesShowsNoProgressAndTheBarNeverOverflows) {
  LevelInfor boss;
  boss.IsBigBoss = true;
  StoryFight f(boss);
  EXPECT_EQ(f.lm().TotalEnemiesOfLevel, 0);
  EXPECT_EQ(f.lm().Progress(), 0.f) << "0 of 0 is 0, not a NaN";
  // Counts set by hand to an impossible 5 kills out of 2: the plain quotient is 2.5, and the bar
  // must stop at 1.
  f.lm().TotalEnemiesOfLevel = 2;
  f.lm().TotalEnemyKilled = 5;
  EXPECT_EQ(f.lm().Progress(), 1.f);
  f.h.RunSeconds(2);
  EXPECT_EQ(f.completions, 0) << "a big-boss level is won by the boss's death only";
}

TEST(LevelAttackSlots, NeverMoreThanTwoAttackersAndASlotOnlyAfterTheAttackClockRests) {
  StoryFight f(Level({{Entry(0.1), Entry(0.1), Entry(0.1), Entry(0.1), Entry(0.1)}}));
  int maxInAttack = 0;
  f.h.RunUntil(
      [&] {
        int n = 0;
        // Counts the attackers afresh and compares the number with the shared counter at every
        // check. A slot taken or returned without updating the counter shows up here.
        for (BaseCharacter* c : f.lm().Enemies) n += c->CheckIsInAttack() ? 1 : 0;
        maxInAttack = std::max(maxInAttack, n);
        EXPECT_EQ(n, GameController::NumEnemyInAttack);
        // Returning false keeps the run going for the full 8 seconds, so the limit is watched
        // throughout and not just until the first attack.
        return false;
      },
      8);
  EXPECT_EQ(maxInAttack, 2);

  // Free both slots and mark an attack now: no slot for 0.3 s, then one at once.
  for (Enemy* e : f.lm().Spawned()) e->ReleaseAttackSlot();
  const double t0 = f.h.Scene().Time().Time();
  f.lm().LastTimeEnemyAttack = t0;
  double firstGrant = -1;
  f.h.RunUntil(
      [&] {
        if (GameController::NumEnemyInAttack > 0) firstGrant = f.h.Scene().Time().Time();
        return firstGrant >= 0;
      },
      2);
  ASSERT_GE(firstGrant, 0);
  EXPECT_GE(firstGrant - t0, 0.3 - 1e-6);
  // The upper bound allows two and a half frames of a sixtieth of a second, about 0.04 s, for the
  // hand-out to notice that the rest is over.
  EXPECT_LT(firstGrant - t0, 0.3 + 2.5 / 60);
}

TEST(LevelAttackSlots, EverySlotTakenOrGivenBackIsTracedWithItsFighterAndHowItCame) {
  StoryFight f(Level({{Entry(0.1), Entry(0.1), Entry(0.1), Entry(0.1)}}));
  TraceFile trace("slots");
  f.h.RunSeconds(4);
  // Both slots back and the hand-out held off: a hit enemy that turns on the player takes one.
  for (Enemy* e : f.lm().Spawned()) e->ReleaseAttackSlot();
  // Marking an attack as just made stops the level from handing out slots for a while, so the next
  // slot can only come from the hits below.
  f.lm().LastTimeEnemyAttack = f.h.Scene().Time().Time();
  Enemy& hit = *f.lm().Spawned().front();
  // Up to 40 hits of 0.01 are tried until one wins the slot. No frames run in between, so the
  // level gets no turn to hand one out.
  for (int i = 0; i < 40 && !hit.IsInAttack; ++i)
    hit.TakeDam(0.01f, false, hit.GetTransform().Position(), &f.h.Player(), DamSource::NormalDam);
  ASSERT_TRUE(hit.IsInAttack);
  std::set<std::string> enemies;
  for (Enemy* e : f.lm().Spawned())
    enemies.insert("Enemy#" + std::to_string(e->GetGameObject().Id()));
  const std::string hitName = "Enemy#" + std::to_string(hit.GetGameObject().Id());

  std::set<std::string> returned;
  for (const nlohmann::json& e : trace.Events("attack_slot_returned")) {
    EXPECT_EQ(enemies.count(e["fighter"].get<std::string>()), 1u) << e.dump();
    returned.insert(e["fighter"].get<std::string>());
  }
  const auto given = trace.Events("attack_slot_given");
  // At least three are expected: the two slots the level gave during the four seconds, then the
  // one won by being hit.
  ASSERT_GE(given.size(), 3u);
  for (const nlohmann::json& e : given) {
    EXPECT_EQ(enemies.count(e["fighter"].get<std::string>()), 1u) << e.dump();
    EXPECT_TRUE(e.contains("x")) << e.dump();
    EXPECT_LE(e["in_attack"].get<int>(), GameController::MaxEnemiesCanAttack) << e.dump();
    // The hit came last, so each grant before the final one must be the level's own.
    if (e != given.back()) {
      EXPECT_EQ(e["by"], "level") << e.dump();
    }
  }
  // Every slot the level handed out came back when the test freed them.
  for (const nlohmann::json& e : given) {
    if (e["by"] == "level") {
      EXPECT_EQ(returned.count(e["fighter"].get<std::string>()), 1u);
    }
  }
  EXPECT_EQ(given.back()["by"], "hit");
  EXPECT_EQ(given.back()["fighter"], hitName);
}

TEST(LevelCompletion, TheWinRunsOnceUnlocksTheNextLevelAndOpensThePopupOnRealTime) {
  StoryFight f(Level({{Entry(0.1)}}));
  int popups = 0;
  double popupAt = -1;
  f.lm().Seams.ShowComplete = [&] {
    ++popups;
    popupAt = f.h.UnscaledNow();
  };
  // Plants an unreadable record after the game has booted, so the unlock made by the win is the
  // step that has to cope with it.
  LevelManager::Store->SetString("LevelPlayData", "{not json");
  f.h.RunSeconds(0.5);
  f.KillAll();
  ASSERT_TRUE(f.h.RunUntil([&] { return f.completions > 0; }, 1));
  const double wonAt = f.h.UnscaledNow();
  EXPECT_EQ(GameController::GameState, GameState::Complete);
  f.h.World().Controller->SetTimeScale(0.1f);  // a last heavy blow's slow motion
  // Asks for the win and for a spawn once more by hand. The counts below must stay at one
  // completion, one popup and one released wave.
  f.lm().ShowLevelComplete();
  f.lm().SpawnEnemy();
  f.h.RunSeconds(6);
  EXPECT_EQ(f.completions, 1);
  EXPECT_EQ(popups, 1);
  // The five seconds are measured on the unscaled clock. At a time scale of 0.1, a delay on game
  // time would take fifty.
  EXPECT_NEAR(popupAt - wonAt, 5.0, 2.0 / 60);
  EXPECT_EQ(f.lm().WavesReleased(), 1) << "nothing new comes after the win";
  // The unlock wrote the record under its key, keeping the unreadable one aside.
  auto record = nlohmann::json::parse(LevelManager::Store->GetString("LevelPlayData"));
  ASSERT_EQ(record["Items"].size(),
            static_cast<std::size_t>(LevelCatalog::kLevelCount));  // the profile's campaign
  EXPECT_TRUE(record["Items"][1]["IsOpen"].get<bool>());
  EXPECT_EQ(LevelManager::Store->GetString("LevelPlayData.corrupt"), "{not json");
}

TEST(LevelCompletion, UnlockingOpensTheNextStoryLevelInTheStoredRecords) {
  GameBootOptions second = LevelFight::Options();
  second.StoryLevel = 2;
  GameHarness h(second);
  LevelManager& lm = *h.World().Story;
  // Story levels are chosen counting from 1 but stored counting from 0, so level 2 is stored as 1
  // and the level after it is Items[2].
  EXPECT_EQ(LevelManager::Store->GetInt("_curLevelIndex", -1), 1);
  lm.CheckUnlockLevel();
  auto record = nlohmann::json::parse(LevelManager::Store->GetString("LevelPlayData"));
  ASSERT_EQ(record["Items"].size(), static_cast<std::size_t>(LevelCatalog::kLevelCount));
  EXPECT_TRUE(record["Items"][0]["IsOpen"].get<bool>());
  // The game was booted straight into level 2, which writes no unlock for it. Only the next level
  // is opened, not the ones in between.
  EXPECT_FALSE(record["Items"][1]["IsOpen"].get<bool>());
  EXPECT_TRUE(record["Items"][2]["IsOpen"].get<bool>());
}

TEST(LevelCompletion, NoWinWhileThePlayerIsDownAndARevivesResumesIt) {
  StoryFight f(Level({{Entry(0.1)}}));
  f.h.RunSeconds(0.5);
  // The state is set before the last enemy dies, so the level is cleared while the player is down.
  // The win is held back rather than lost, and the revive lets it through.
  GameController::GameState = GameState::Gameover;
  f.KillAll();
  f.h.RunSeconds(3);
  EXPECT_EQ(f.completions, 0);
  f.h.World().Controller->RevivePlayer();
  EXPECT_TRUE(f.h.RunUntil([&] { return f.completions == 1; }, 1));
}

TEST(LevelRevive, ANewDayStartsTheReviveCountAfresh) {
  StoryFight f(Level({{Entry(1)}}));
  eng::SettingsStore& store = *LevelManager::Store;
  const std::string today = eng::LocalClock::Global().ShortDate();
  store.SetString("ReviveDay", today);
  store.SetInt("NumReviveInDay", 3);
  f.lm().CheckDailyRevive();
  EXPECT_EQ(LevelManager::NumRevive(), 3) << "the same day keeps its count";
  // Any stored day other than today resets the count, and the new day is written back so that the
  // next check leaves the count alone.
  store.SetString("ReviveDay", "1/1/2000");
  f.lm().CheckDailyRevive();
  EXPECT_EQ(LevelManager::NumRevive(), 0);
  EXPECT_EQ(LevelManager::ReviveDay(), today);
}

TEST(LevelTemplates, EveryKindWearsItsOwnLookAndBossesCarryTheBarAndTheAura) {
  std::vector<EnemyInfor> entries;
  for (int k = 0; k < 10; ++k) entries.push_back(Entry(0.1f, false, false, k));
  // The eleventh entry is a boss of kind 2, so its health can be set against the ordinary kind 2
  // fighter from the same wave.
  entries.push_back(Entry(0.1f, false, true, 2));
  StoryFight f(Level({entries}));
  f.h.RunSeconds(1.5);
  ASSERT_EQ(f.Spawned(), 11);
  std::set<std::string> heads;
  for (int k = 0; k < 10; ++k) {
    Enemy& e = *f.lm().Spawned()[static_cast<std::size_t>(k)];
    auto* kind = e.GetGameObject().GetComponent<EnemyKind>();
    ASSERT_NE(kind, nullptr);
    heads.insert(e.CharacterInfor.Attackment.Dau);
    EXPECT_FALSE(e.CharacterHp->IsBoss);
    EXPECT_EQ(e.EnemyLevel.LevelName, "Enemy" + std::to_string(static_cast<int>(kind->Type) + 1));
  }
  // A set drops duplicates, so two kinds sharing a head would leave fewer than ten.
  EXPECT_EQ(heads.size(), 10u) << "ten kinds, ten looks";
  Enemy& boss = *f.lm().Spawned()[10];
  EXPECT_TRUE(boss.CharacterHp->IsBoss);
  EXPECT_TRUE(boss.CharacterHp->IsShowHpBar);
  EXPECT_NE(boss.GetGameObject().Find("AuraEf"), nullptr);
  EXPECT_GT(boss.CharacterHp->MaxHp, f.lm().Spawned()[2]->CharacterHp->MaxHp);
  EXPECT_EQ(boss.EnemyLevel.LevelName, "Enemy3");
}

TEST(LevelBot, TheBotClearsTheFirstThreeLevelsOnItsOwn) {
  for (int level = 1; level <= 3; ++level) {
    // Three fixed seeds for each of three levels make nine games, each in a fresh harness with up
    // to 300 seconds to win. A failure can be replayed from the level and seed in its message.
    for (std::uint64_t seed : {1u, 2u, 5u}) {
      GameBootOptions o;
      o.StoryLevel = level;
      GameHarness h(o, seed);
      h.EnableBot();
      LevelManager& lm = *h.World().Story;
      bool won = h.RunUntil([&] { return lm.IsCompleted(); }, 300);
      EXPECT_TRUE(won) << "level " << level << " seed " << seed << ": killed "
                       << lm.TotalEnemyKilled << " of " << lm.TotalEnemiesOfLevel << ", waves "
                       << lm.WavesReleased();
      // A win must also leave the books balanced: nobody skipped, nobody counted twice.
      EXPECT_EQ(lm.TotalEnemyKilled, lm.TotalEnemiesOfLevel);
    }
  }
}

}  // namespace
}  // namespace torvik::testing
