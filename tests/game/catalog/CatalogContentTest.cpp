// The committed catalogue: it loads, and its content keeps the promises the rest of the game
// leans on (roster size, prices, ultimates, rising difficulty, animations that exist).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "CatalogFiles.h"
#include "engine/anim/SkeletonData.h"

using namespace torvik;
using catalogtest::CatalogFile;
using catalogtest::ReadText;

namespace {

// Loads the committed catalogue once and shares it, read-only, among the tests of this suite. The
// static pointer owns the catalogue from SetUpTestSuite until TearDownTestSuite deletes it. C()
// dereferences that pointer, so it may be called only between the two and after a successful load.
class CommittedCatalog : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    auto result = CatalogLoader::LoadDirectory(CatalogLoader::DefaultDirectory());
    // Returns before the value is dereferenced below, because a failed load has only an error to
    // offer.
    ASSERT_TRUE(result.IsOk()) << result.Error;
    _catalog = new Catalog(std::move(*result.Value));
  }
  static void TearDownTestSuite() {
    delete _catalog;
    _catalog = nullptr;
  }
  static const Catalog& C() { return *_catalog; }

 private:
  static inline Catalog* _catalog = nullptr;
};

TEST_F(CommittedCatalog, RosterHasEighteenDistinctFightersWithTheKidOpenFirst) {
  const auto& items = C().CharacterInfors.Items;
  ASSERT_EQ(items.size(), 18u);
  std::set<std::string> names;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const CharacterInfor& c = items[i];
    names.insert(c.Name);
    // List positions count from 0 and skins from 1: item 0 is held against skin 1, item 17 against
    // skin 18.
    EXPECT_EQ(c.Attackment.Dau, CharacterAttackment::FromSkin(int(i) + 1).Dau) << i;
    // An empty hair tail is allowed; one that is set must carry the name for this fighter's own
    // skin number.
    EXPECT_TRUE(c.Attackment.DuoiToc.empty() ||
                c.Attackment.DuoiToc == CharacterAttackment::HairTailName(int(i) + 1));
    EXPECT_EQ(c.AttackInfors.size(), 4u) << i;
    for (std::size_t k = 0; k < 4; ++k) {
      // Cuts off the prefix and reads the rest as decimal, so "basic_attack_09" gives 9. A name
      // without a number there makes stoi throw, which also fails the test.
      int number =
          std::stoi(c.AttackInfors[k].AnimName.substr(std::string("basic_attack_").size()));
      // The first three blows draw on animations 1 to 8, and the fourth, the finisher, on 9 to 12.
      if (k < 3) {
        EXPECT_TRUE(number >= 1 && number <= 8) << i << "/" << k;
      } else {
        EXPECT_TRUE(number >= 9 && number <= 12) << "the finisher of " << i;
      }
      EXPECT_GE(c.AttackInfors[k].Dame, 8);
      EXPECT_LE(c.AttackInfors[k].Dame, 16);
    }
    if (i > 0) {
      // Only the opening blow is compared with the previous fighter's, and equal damage passes: 8,
      // 8, 9 is fine, 9 followed by 8 is not.
      EXPECT_GE(c.AttackInfors[0].Dame, items[i - 1].AttackInfors[0].Dame) << "damage rises";
    }
  }
  // The set drops duplicates, so a repeated name leaves it smaller than the list.
  EXPECT_EQ(names.size(), items.size());
  EXPECT_EQ(items[0].CoinValue, 0);
  EXPECT_EQ(items[0].AdsValue, 0);
  EXPECT_EQ(items[0].LevelUnlock, 0);
}

TEST_F(CommittedCatalog, UnlocksMixCoinsVideosAndLevelsAndEveryUltimateIsUsed) {
  int byCoins = 0, byVideos = 0, byLevel = 0;
  std::set<EUltimate> ultimates;
  for (const CharacterInfor& c : C().CharacterInfors.Items) {
    // Each comparison adds 0 or 1, so these count fighters rather than prices, and a fighter with
    // two kinds of unlock is counted under both.
    byCoins += c.CoinValue > 0;
    byVideos += c.AdsValue > 0;
    byLevel += c.LevelUnlock > 0;
    if (c.CoinValue > 0) {
      EXPECT_GE(c.CoinValue, 2000);
      EXPECT_LE(c.CoinValue, 20000);
    }
    if (c.AdsValue > 0) {
      EXPECT_GE(c.AdsValue, 3);
      EXPECT_LE(c.AdsValue, 8);
    }
    ultimates.insert(c.UltimateType);
  }
  EXPECT_GT(byCoins, 0);
  EXPECT_GT(byVideos, 0);
  EXPECT_GT(byLevel, 0);
  // Fighters may share an ultimate, but the set reaches full size only when every type is used at
  // least once.
  EXPECT_EQ(ultimates.size(), static_cast<std::size_t>(kEUltimateCount));
}

TEST_F(CommittedCatalog, UltimatesAreWavesAndFireWithProjectilesNearTheHands) {
  const auto& data = C().UltimateData;
  for (int t = 0; t < kEUltimateCount; ++t) {
    const UltimateDataItem* item = data.GetInforByType(static_cast<EUltimate>(t));
    ASSERT_NE(item, nullptr) << t;
    // Relies on the order of the enum: the wave types come first, up to and including SurjaYellow,
    // and the fire types follow. A new type has to be inserted on the proper side.
    bool isWave = t <= static_cast<int>(EUltimate::SurjaYellow);
    EXPECT_EQ(item->UltimateName, isWave ? "ultimate_wave" : "ultimate_fire");
    ASSERT_FALSE(item->Projectiles.empty());
    const PrefabInfor& first = item->Projectiles[0];
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(first.Prefab.rfind(isWave ? "Surja" : "FireOrb", 0), 0u) << first.Prefab;
    // The offset may lie from 0.4 to 1.0 across and from 0.8 to 1.4 up.
    EXPECT_NEAR(first.Offset.x, 0.7f, 0.3f);
    EXPECT_NEAR(first.Offset.y, 1.1f, 0.3f);
    // The first projectile has to appear before the ultimate is over.
    EXPECT_LT(first.timeCreate, item->UltimateDuration);
  }
}

TEST_F(CommittedCatalog, TournamentRowsGetHarderEachRound) {
  const auto& rows = C().TournamentData.Rows;
  ASSERT_GE(rows.size(), 5u);
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const TournamentRownData& a = rows[i - 1];
    const TournamentRownData& b = rows[i];
    // Each value may stay level from one round to the next but must not turn easier; the
    // inequality at the end of the loop demands that something changes.
    EXPECT_GE(b.Combo, a.Combo) << i;
    EXPECT_GE(b.Ultimate, a.Ultimate) << i;
    EXPECT_GE(b.Dash, a.Dash) << i;
    EXPECT_LE(b.Idle, a.Idle) << i;
    EXPECT_LE(b.ComboDelay, a.ComboDelay) << i;
    EXPECT_LE(b.UltimateDelay, a.UltimateDelay) << i;
    EXPECT_LE(b.IdleDelay, a.IdleDelay) << i;
    EXPECT_NE(b, a) << "round " << i << " is no harder than the one before";
  }
}

// enemies.json is what the enemy-look rule makes of fighters.json. When the fighters change,
// the file to commit is written next to the test program.
TEST_F(CommittedCatalog, EnemyLooksFileIsTheRulesOutput) {
  CharacterDataInfors built;
  ASSERT_TRUE(UpdateEnemyInfor(C().CharacterInfors, built));
  // A mismatch fails the test and also leaves the rebuilt file in the working directory, ready to
  // replace the committed one.
  if (built != C().EnemyInfors) {
    std::filesystem::path expected = std::filesystem::absolute("enemies.expected.json");
    // The stream is a temporary, so the file is flushed and closed before the failure below points
    // to it.
    std::ofstream(expected) << CatalogLoader::ToJsonText(built);
    ADD_FAILURE() << "data/catalog/enemies.json differs from the rule's output; the file the rule "
                     "builds was written to "
                  << expected;
  }
}

TEST_F(CommittedCatalog, ClampFighterIndexFallsBackToTheKid) {
  const auto& fighters = C().CharacterInfors;
  int last = static_cast<int>(fighters.Items.size()) - 1;
  EXPECT_EQ(ClampFighterIndex(0, fighters), 0);
  EXPECT_EQ(ClampFighterIndex(last, fighters), last);
  // Out of range means back to 0, not to the nearest end: with 18 fighters, 17 stays 17 but 18
  // becomes 0.
  EXPECT_EQ(ClampFighterIndex(last + 1, fighters), 0);
  EXPECT_EQ(ClampFighterIndex(-1, fighters), 0);
  // An empty list also gives 0, so the result is a usable index only when the list has entries.
  EXPECT_EQ(ClampFighterIndex(5, CharacterDataInfors{}), 0);
}

// The skeleton file is authored separately; once it is in the tree every animation the
// catalogue plays must be on it.
TEST_F(CommittedCatalog, EveryAnimationExistsOnTheFighterSkeleton) {
  std::filesystem::path skeletonFile = std::filesystem::path(TORVIK_DATA_DIR) / "anim/fighter.json";
  if (!std::filesystem::exists(skeletonFile)) GTEST_SKIP() << "no " << skeletonFile;
  std::string error;
  auto skeleton = eng::SkeletonData::LoadFile(skeletonFile.string(), error);
  ASSERT_TRUE(skeleton) << error;
  std::vector<std::string> names;
  for (const auto& animation : skeleton->Animations()) names.emplace_back(animation.NameText);
  std::vector<std::string> missing = CatalogLoader::CheckAnimationNames(C(), names);
  // The message is built only on failure, when the list has at least one entry for front() to
  // return.
  EXPECT_TRUE(missing.empty()) << missing.front();
}

TEST(CatalogDirectory, NamesTheFileThatIsMissingOrBroken) {
  auto missing = CatalogLoader::LoadDirectory("/nonexistent/catalog");
  EXPECT_FALSE(missing.IsOk());
  EXPECT_EQ(missing.Error, "/nonexistent/catalog/fighters.json: cannot be read");

  // The process id keeps test programs running at the same time out of each other's directory.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("catalog_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (const char* name : {"fighters.json", "enemies.json", "ultimates.json", "tournament.json"}) {
    std::filesystem::copy_file(CatalogFile(name), dir / name,
                               std::filesystem::copy_options::overwrite_existing);
  }
  // Opening the stream truncates the good copy. The other three files stay valid, so the error can
  // only come from this one.
  std::ofstream(dir / "tournament.json") << R"({"Rows": []})";
  auto broken = CatalogLoader::LoadDirectory(dir);
  // Removed before the checks, so the directory goes away even when they fail.
  std::filesystem::remove_all(dir);
  EXPECT_FALSE(broken.IsOk());
  EXPECT_EQ(broken.Error, (dir / "tournament.json").string() +
                              ": /Rows: has 0 rows; the 5 rounds of a tournament need one each");
}

TEST(CatalogChecks, AFighterWhoseUltimateIsNotInTheCatalogueIsNamed) {
  CharacterDataInfors fighters;
  // Three fighters, with only the last one changed, so the path in the message has to carry index
  // 2 and not merely the first entry.
  fighters.Items.resize(3);
  fighters.Items[2].UltimateType = EUltimate::FireBlue;
  UltimateData ultimates;
  ultimates.Ultimates.push_back({});  // SurjaBlue only
  EXPECT_EQ(CatalogLoader::CheckUltimateTypes(fighters, "fighters.json", ultimates, "u.json"),
            "fighters.json: /Items/2/UltimateType: no entry for FireBlue (5) in u.json");
  // Adding the missing type is the only change, and the empty string that follows stands for no
  // fault.
  ultimates.Ultimates.push_back({});
  ultimates.Ultimates.back().Type = EUltimate::FireBlue;
  EXPECT_EQ(CatalogLoader::CheckUltimateTypes(fighters, "fighters.json", ultimates, "u.json"), "");
}

TEST(CatalogChecks, MissingAnimationsAreListedWithTheirPlace) {
  Catalog catalog;
  // Nothing is loaded from disk here, so the source names that open each message are set by hand.
  catalog.CharacterInforsSource = "fighters.json";
  catalog.UltimateDataSource = "ultimates.json";
  catalog.CharacterInfors.Items.resize(2);
  // Item 0 keeps no attacks and must add no message; of the two attacks on item 1 only the second
  // names an unknown animation.
  catalog.CharacterInfors.Items[1].AttackInfors = {{}, {}};
  catalog.CharacterInfors.Items[1].AttackInfors[0].AnimName = "basic_attack_01";
  catalog.CharacterInfors.Items[1].AttackInfors[1].AnimName = "basic_attack_13";
  catalog.UltimateData.Ultimates.push_back({});
  catalog.UltimateData.Ultimates[0].UltimateName = "ultimate_beam";
  // The skeleton's "ultimate_wave" is used by nothing in this catalogue, which is no fault: only
  // names the catalogue asks for are checked.
  auto missing = CatalogLoader::CheckAnimationNames(catalog, {"basic_attack_01", "ultimate_wave"});
  ASSERT_EQ(missing.size(), 2u);
  EXPECT_EQ(missing[0],
            "fighters.json: /Items/1/AttackInfors/1/AnimName: the fighter skeleton has no "
            "animation \"basic_attack_13\"");
  EXPECT_EQ(missing[1],
            "ultimates.json: /Ultimates/0/UltimateName: the fighter skeleton has no animation "
            "\"ultimate_beam\"");
}

}  // namespace
