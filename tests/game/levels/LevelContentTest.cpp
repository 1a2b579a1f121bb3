/*
 * Reads the level data from TORVIK_DATA_DIR once and checks it as a designed campaign, without
 * booting a fight. The tests share one catalogue, which they only read, and go through its levels,
 * enemy rows and backgrounds for rules of order, pacing and completeness. Feature rules rest on
 * one table of named conditions, which is also used to count how many features a level combines.
 * Levels are indexed from 0 while the messages number them from 1. The last test reads the fighter
 * catalogue directly and checks it against the number of levels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "game/levels/LevelCatalog.h"

namespace torvik {
namespace {

const LevelCatalog& Committed() {
  // Loaded on first use and then kept for the whole run. Load's outcome is not looked at here;
  // problems show in Errors() and Warnings(), which the first test checks and prints.
  static const LevelCatalog catalog = [] {
    LevelCatalog c;
    c.Load(TORVIK_DATA_DIR);
    return c;
  }();
  return catalog;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& l : lines) all += l + "\n";
  return all;
}

int EntryCount(const LevelInfor& l) {
  int n = 0;
  // Counts what is written in the waves and nothing else, unlike TotalEnemies, which also takes in
  // enemies the level brings by other ways.
  for (const auto& w : l.Waves) n += static_cast<int>(w.Enemies.size());
  return n;
}

TEST(LevelContent, EveryCommittedLevelLoadsWithoutErrorOrWarning) {
  const LevelCatalog& c = Committed();
  EXPECT_TRUE(c.Errors().empty()) << Joined(c.Errors());
  EXPECT_TRUE(c.Warnings().empty()) << Joined(c.Warnings());
  // Asserted, not just expected, because this test and others go on to index the levels by number.
  ASSERT_EQ(c.Levels().size(), 27u);
  for (int i = 0; i < LevelCatalog::kLevelCount; ++i) {
    SCOPED_TRACE("level " + std::to_string(i + 1));
    EXPECT_TRUE(c.IsLevelUsable(i));
    const LevelInfor& l = c.Levels()[i];
    // A level may do without waves only if a big boss or the big ball makes the fight.
    EXPECT_TRUE(!l.Waves.empty() || l.IsBigBoss || l.IsBigBall);
    for (const auto& w : l.Waves) ASSERT_FALSE(w.Enemies.empty());
  }
}

// The features a level switches on, by name; fast-moving enemies only ever come in combination.
const std::vector<std::pair<std::string, std::function<bool(const LevelInfor&)>>>& Features() {
  // Where a feature has an amount, the switch alone does not count: spikes switched on with an
  // amount of 0 are no feature, since nothing would appear.
  static const std::vector<std::pair<std::string, std::function<bool(const LevelInfor&)>>> f = {
      {"spikes", [](const LevelInfor& l) { return l.IsSpikeTrapMap && l.AmoundOfSpikeTrap > 0; }},
      {"barrels", [](const LevelInfor& l) { return l.IsBarrel; }},
      {"falling fire", [](const LevelInfor& l) { return l.IsFireBullet; }},
      {"ice", [](const LevelInfor& l) { return l.IsIceMap; }},
      {"sitting", [](const LevelInfor& l) { return l.IsNgoiSanMap && l.SoNhomTrenMap > 0; }},
      {"side walkers", [](const LevelInfor& l) { return l.IsMoveFrom2Side; }},
      {"beams", [](const LevelInfor& l) { return l.IsSurjaMap; }},
      {"fire orbs", [](const LevelInfor& l) { return l.IsFireOrbMap; }},
      {"sticks", [](const LevelInfor& l) { return l.IsStick && l.AmountOfStick > 0; }},
      {"slow map", [](const LevelInfor& l) { return l.IsSlowMap; }},
      {"fire traps", [](const LevelInfor& l) { return l.IsSpitFire && l.MaxAmountSpitFire > 0; }},
      {"big ball", [](const LevelInfor& l) { return l.IsBigBall; }},
      {"rolling barrels", [](const LevelInfor& l) { return l.IsRollBarrel; }},
  };
  return f;
}

int FeatureCount(const LevelInfor& l) {
  // Fast enemies are counted here but are missing from the table, so they need no level of their
  // own, yet they do spoil another feature's first appearance: spikes with fast enemies count as
  // 2.
  int n = l.IsEnemyFastMove ? 1 : 0;
  for (const auto& [name, isOn] : Features()) n += isOn(l) ? 1 : 0;
  return n;
}

TEST(LevelContent, TheFirstTwoLevelsTeachWithAFewSlowEnemy1) {
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE("level " + std::to_string(i + 1));
    const LevelInfor& l = Committed().Levels()[i];
    EXPECT_EQ(FeatureCount(l), 0);
    EXPECT_LE(EntryCount(l), 5);
    EXPECT_EQ(LevelCatalog::TotalEnemies(l), EntryCount(l));  // no map or side enemies
    EXPECT_FALSE(l.IsBigBoss || l.IsBigBall);
    for (const auto& w : l.Waves) {
      for (std::size_t k = 0; k < w.Enemies.size(); ++k) {
        EXPECT_EQ(w.Enemies[k].Type, EType::Enemy1);
        EXPECT_FALSE(w.Enemies[k].IsBoss);
        // Entries that start together are at least two seconds apart.
        if (k > 0 && !w.Enemies[k - 1].IsWait) {
          // Delays are compared with the entry before: 0, 2, 4 passes and 0, 1.5 does not. After
          // an entry that waits the pair is skipped.
          EXPECT_GE(w.Enemies[k].Delay - w.Enemies[k - 1].Delay, 2.0f);
        }
      }
    }
  }
}

TEST(LevelContent, EachFeatureComesFirstAloneThenInCombination) {
  const auto& levels = Committed().Levels();
  for (const auto& [name, isOn] : Features()) {
    SCOPED_TRACE(name);
    int first = -1;
    bool isCombined = false;
    for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
      if (!isOn(levels[i])) continue;
      // The levels are gone through in order, so the first hit is the introduction and must have a
      // count of exactly 1. Of the later ones it is enough that one combines the feature with
      // another.
      if (first < 0) {
        first = i;
        EXPECT_EQ(FeatureCount(levels[i]), 1) << "first used on level " << i + 1;
        EXPECT_FALSE(levels[i].IsBigBoss) << "first used on level " << i + 1;
        // Index 3 is level 4.
        EXPECT_GE(i, 3) << "the first three levels are plain fights";
      } else if (FeatureCount(levels[i]) > 1) {
        isCombined = true;
      }
    }
    EXPECT_GE(first, 0) << "never used";
    EXPECT_TRUE(isCombined) << "never combined with another feature";
  }
}

TEST(LevelContent, FourBigBossLevelsOnePerKindSpreadThroughTheCampaign) {
  std::vector<int> at;
  std::vector<BigBossType> kinds;
  const auto& levels = Committed().Levels();
  for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
    if (!levels[i].IsBigBoss) continue;
    at.push_back(i);
    kinds.push_back(levels[i].BigBossType);
    EXPECT_TRUE(levels[i].Waves.empty()) << "level " << i + 1 << " is the boss fight alone";
  }
  ASSERT_EQ(at.size(), 4u);
  // The kinds were gathered in level order, so this fixes their sequence as well as that each
  // comes once.
  EXPECT_EQ(kinds, (std::vector<BigBossType>{BigBossType::Monkey, BigBossType::Pudra,
                                             BigBossType::Kradd, BigBossType::Skith}));
  for (std::size_t k = 1; k < at.size(); ++k) EXPECT_GE(at[k] - at[k - 1], 5);
  // Index 26 is level 27, the last one.
  EXPECT_EQ(at.back(), 26) << "the last big boss closes the campaign";
}

TEST(LevelContent, NormalBossesComeAloneAtTheEndOfTheirWave) {
  int levelsWithBoss = 0;
  for (const LevelInfor& l : Committed().Levels()) {
    bool hasBoss = false;
    for (const auto& w : l.Waves) {
      for (std::size_t k = 0; k < w.Enemies.size(); ++k) {
        if (!w.Enemies[k].IsBoss) continue;
        hasBoss = true;
        EXPECT_EQ(k + 1, w.Enemies.size()) << "a boss is the last entry of its wave";
        // Stops the test before the line below reads the entry in front of the first. It is a rule
        // too: a boss must have company ahead of it in its wave.
        ASSERT_GT(k, 0u);
        EXPECT_TRUE(w.Enemies[k - 1].IsWait) << "the boss waits for the scene to clear";
      }
    }
    // Adds one per level, however many bosses its waves hold.
    levelsWithBoss += hasBoss ? 1 : 0;
  }
  EXPECT_GE(levelsWithBoss, 6);
}

TEST(LevelContent, KindsArriveInOrderAndWavesGrow) {
  const auto& levels = Committed().Levels();
  // Index of the first level whose waves use a kind, -1 while none has.
  std::vector<int> firstUse(kETypeCount, -1);
  for (int i = 0; i < static_cast<int>(levels.size()); ++i)
    for (const auto& w : levels[i].Waves)
      for (const auto& e : w.Enemies)
        if (firstUse[static_cast<int>(e.Type)] < 0) firstUse[static_cast<int>(e.Type)] = i;
  for (int k = 0; k < kETypeCount; ++k) {
    EXPECT_GE(firstUse[k], 0) << "Enemy" << k + 1 << " never used";
    if (k > 0) {
      // Two neighbouring kinds may arrive on the same level; only a later kind coming earlier is
      // wrong.
      EXPECT_GE(firstUse[k], firstUse[k - 1]) << "Enemy" << k + 1 << " before Enemy" << k;
    }
  }
  // The fights of the last third are larger than those of the first third.
  const auto largestWave = [&](int from, int to) {
    std::size_t n = 0;
    for (int i = from; i < to; ++i)
      for (const auto& w : levels[i].Waves) n = std::max(n, w.Enemies.size());
    return n;
  };
  const auto mostEnemies = [&](int from, int to) {
    int n = 0;
    for (int i = from; i < to; ++i) n = std::max(n, LevelCatalog::TotalEnemies(levels[i]));
    return n;
  };
  // The ranges leave out their end, so levels 1 to 9 stand against 19 to 27. Only the largest
  // values are compared: a single late level may well be small.
  EXPECT_LT(largestWave(0, 9), largestWave(18, 27));
  EXPECT_LT(mostEnemies(0, 9), mostEnemies(18, 27));
}

TEST(LevelContent, LaterEnemyKindsArePacedHarder) {
  const auto& rows = Committed().EnemyLevels();
  // Makes sure the rows indexed by kind below are there.
  ASSERT_EQ(rows.size(), 10u);
  for (int k = 0; k < kETypeCount; ++k) {
    SCOPED_TRACE(rows[k].LevelName);
    EXPECT_EQ(rows[k].LevelName, "Enemy" + std::to_string(k + 1));
    EXPECT_GT(rows[k].IdleTime, 0.f);
    if (k == 0) continue;
    const EnemyLevel& a = rows[k - 1];
    const EnemyLevel& b = rows[k];
    // Each kind is compared with the one before it and must be strictly quicker; equal values
    // fail.
    EXPECT_LT(b.DelayUltimate, a.DelayUltimate);
    EXPECT_LT(b.DelayNormalSkill, a.DelayNormalSkill);
    EXPECT_LT(b.DelayDash, a.DelayDash);
    // A harder enemy pauses less often and for less long.
    EXPECT_GT(b.DelayIdle, a.DelayIdle);
    EXPECT_LT(b.IdleTime, a.IdleTime);
  }
}

TEST(LevelContent, FallingFireAlwaysFallsAndFeatureTimingsAreSane) {
  for (const LevelInfor& l : Committed().Levels()) {
    if (l.IsFireBullet) {
      // Down is negative y, so a direction of 0 or more would never bring the fire to the ground.
      EXPECT_LT(l.FireBulletFallDirrect.y, 0.f);
      EXPECT_GT(l.NumOfFireBulletsFallingAtTheSameTime, 0);
    }
    if (l.IsMoveFrom2Side) {
      EXPECT_GT(l.NumEnemyMoveFromSide, 0);
    }
    if (l.IsSpitFire) {
      EXPECT_GE(l.MinAmountSpitFire, 1);
    }
    if (l.IsBarrel) {
      // The sum is tested because one kind of barrel is enough.
      EXPECT_GT(l.NumberOfNormalBarrel + l.NumberOfRedBarrel + l.NumberOfBlueBarrel, 0);
    }
  }
}

TEST(LevelContent, EveryBackgroundHasItemsToMeasure) {
  const auto& backgrounds = Committed().Backgrounds();
  ASSERT_FALSE(backgrounds.empty());
  std::set<int> used;
  for (const LevelInfor& l : Committed().Levels()) used.insert(l.BackgroundIndex);
  for (int index : used) {
    // Checked before the index is used, so a level naming a background that does not exist fails
    // the test instead of reading past the end.
    ASSERT_LT(index, static_cast<int>(backgrounds.size()));
    EXPECT_FALSE(backgrounds[index].Items.empty()) << backgrounds[index].Name;
    EXPECT_FALSE(backgrounds[index].Name.empty());
  }
  // The set holds distinct indices below the size, so it can only be as large as the list when no
  // background is left out.
  EXPECT_EQ(used.size(), backgrounds.size()) << "a background no level uses";
}

// Levels that grant a fighter are named by the fighter catalogue; once it sits beside the levels
// its unlock levels must be story levels.
TEST(LevelContent, FighterUnlockLevelsAreStoryLevels) {
  const std::filesystem::path path =
      std::filesystem::path(TORVIK_DATA_DIR) / "catalog/fighters.json";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "no fighter catalogue in this tree";
  std::ifstream in(path);
  // With exceptions switched off, a broken file gives a discarded value that is no object, so the
  // assertion below fails cleanly instead of the parser throwing.
  const auto doc = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(doc.is_object() && doc.contains("Items"));
  for (const auto& item : doc["Items"]) {
    // A fighter without the field counts as 0, which passes; otherwise the number is a level
    // counted from 1, up to and including the last.
    const int unlock = item.value("LevelUnlock", 0);
    EXPECT_GE(unlock, 0);
    EXPECT_LE(unlock, LevelCatalog::kLevelCount) << item.value("Name", "");
  }
}

}  // namespace
}  // namespace torvik
