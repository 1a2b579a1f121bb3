/*
 * Feeds hand-written JSON to the LevelCatalog parsers and whole data folders to its Load, then
 * checks what comes out: filled tables, errors that name file, path and field, and warnings that
 * refuse nothing. The parser tests work on strings and hand in their own output lists, so they
 * touch no disk. The load tests copy the shipped data to a scratch folder, spoil one file there
 * and read the outcome back through the catalog's accessors. The fixtures build on one that
 * silences the log before a test and restores it after.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "game/levels/LevelCatalog.h"

namespace torvik {
namespace {

namespace fs = std::filesystem;

class QuietLog : public ::testing::Test {
 protected:
  void SetUp() override { eng::Log::SetSilent(true); }
  void TearDown() override { eng::Log::SetSilent(false); }
};

// Builds an enemy table of `count` valid rows. extraField goes into row index 3 only, so the
// faults it causes are expected under /EnemyLevels/3, and with fewer than four rows it is dropped.
// It must begin with a comma because it follows the last regular field.
std::string Rows(int count, const std::string& extraField = "") {
  std::string text = R"({"EnemyLevels": [)";
  for (int i = 0; i < count; ++i) {
    if (i > 0) text += ",";
    // Names count from one while paths count from zero: the row named Enemy4 is /EnemyLevels/3.
    text += R"({"LevelName": "Enemy)" + std::to_string(i + 1) +
            R"(", "DelayUltimate": 20, "DelayNormalSkill": 8, "DelayDash": 5, "DelayIdle": 4,
                  "IdleTime": 1)" +
            (i == 3 ? extraField : "") + "}";
  }
  return text + "]}";
}

using PacingTableTest = QuietLog;

TEST_F(PacingTableTest, TenRowsLoadInKindOrder) {
  std::vector<EnemyLevel> rows;
  std::vector<std::string> errors, warnings;
  ASSERT_TRUE(
      LevelCatalog::ParseEnemyLevels(Rows(10), "enemy_levels.json", rows, errors, warnings));
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows[9], (EnemyLevel{"Enemy10", 20, 8, 5, 4, 1}));
  EXPECT_TRUE(warnings.empty());
}

TEST_F(PacingTableTest, FaultsNameTheRowAndField) {
  struct Case {
    const char* Name;
    std::string Text;
    std::string Fragment;
  };
  // The negative delay case gives row 3 a second DelayDash after the valid 5, so it relies on the
  // later duplicate being the value that is checked. Rows(9) is well formed in itself and fails on
  // its row count alone.
  const std::vector<Case> cases = {
      {"a kind without a row", Rows(9), "/EnemyLevels: 9 rows"},
      {"missing field",
       R"({"EnemyLevels": [{"LevelName": "Enemy1", "DelayUltimate": 1, "DelayNormalSkill": 1,
           "DelayIdle": 1, "IdleTime": 1}]})",
       R"(/EnemyLevels/0: missing field "DelayDash")"},
      {"negative delay", Rows(10, R"(, "DelayDash": -2)"), "/EnemyLevels/3/DelayDash"},
      {"unknown field", Rows(10, R"(, "Hp": 30)"), "/EnemyLevels/3/Hp: unknown field"},
      {"no table", R"({"Rows": []})", R"(/: missing field "EnemyLevels")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<EnemyLevel> rows;
    std::vector<std::string> errors, warnings;
    EXPECT_FALSE(
        LevelCatalog::ParseEnemyLevels(c.Text, "enemy_levels.json", rows, errors, warnings));
    // A fatal check, because the lines below read errors[0].
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("enemy_levels.json: "), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.Fragment), std::string::npos) << errors[0];
    // A refused table hands back no rows, not even the valid ones that came before the fault.
    EXPECT_TRUE(rows.empty());
  }
}

TEST_F(PacingTableTest, RowsPastTheLastKindAreAWarning) {
  std::vector<EnemyLevel> rows;
  std::vector<std::string> errors, warnings;
  ASSERT_TRUE(
      LevelCatalog::ParseEnemyLevels(Rows(11), "enemy_levels.json", rows, errors, warnings));
  // Ten kinds fill indexes 0 to 9, so the eleventh row is the one reported, at index 10.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("/EnemyLevels/10"), std::string::npos);
}

using BackgroundTableTest = QuietLog;

TEST_F(BackgroundTableTest, ItemsChildrenAndScrollItemsAreRead) {
  std::vector<BackgroundInfor> list;
  std::vector<std::string> errors;
  // Sky sets its fields to values that differ from one another, so two swapped fields would show
  // up. Sun and Edge leave fields out on purpose, to show the defaults.
  ASSERT_TRUE(LevelCatalog::ParseBackgrounds(R"({"Backgrounds": [{
      "Name": "Test",
      "Items": [{"Name": "Sky", "Sprite": "sky", "Position": [1, 2, 3], "Scale": [2, 2, 1],
                 "Angle": [0, 0, 45], "Color": [1, 0.5, 0.25, 1], "SortingOrder": -100,
                 "SortingLayerName": "Background", "Size": [20, 9], "DrawMode": 2, "Layer": 1,
                 "Childs": [{"Name": "Sun", "Sprite": "sun"}]}],
      "ScrollItems": [{"Name": "Clouds", "Sprite": "clouds", "ScrollSpeed": 0.1}],
      "LoopItems": [{"Name": "Edge", "Size": [20, 0.5]}]}]})",
                                             "backgrounds.json", list, errors));
  ASSERT_EQ(list.size(), 1u);
  const BackgroundInfor& bg = list[0];
  EXPECT_EQ(bg.Name, "Test");
  ASSERT_EQ(bg.Items.size(), 1u);
  const BackgroundItemInfor& sky = bg.Items[0];
  EXPECT_EQ(sky.Position, eng::Vec3(1, 2, 3));
  EXPECT_EQ(sky.Scale, eng::Vec3(2, 2, 1));
  EXPECT_EQ(sky.Angle, eng::Vec3(0, 0, 45));
  EXPECT_EQ(sky.Color, eng::Color(1, 0.5f, 0.25f, 1));
  EXPECT_EQ(sky.SortingOrder, -100);
  EXPECT_EQ(sky.SortingLayerName, "Background");
  EXPECT_EQ(sky.Size, eng::Vec2(20, 9));
  EXPECT_EQ(sky.DrawMode, SpriteDrawMode::Tiled);
  EXPECT_EQ(sky.Layer, 1);
  ASSERT_EQ(sky.Childs.size(), 1u);
  EXPECT_EQ(sky.Childs[0].Sprite, "sun");
  // Sun gives no Scale. The default has to be one on each axis, since a zero scale would make the
  // child vanish.
  EXPECT_EQ(sky.Childs[0].Scale, eng::Vec3(1, 1, 1));
  ASSERT_EQ(bg.ScrollItems.size(), 1u);
  EXPECT_FLOAT_EQ(bg.ScrollItems[0].ScrollSpeed, 0.1f);
  ASSERT_EQ(bg.LoopItems.size(), 1u);
  EXPECT_EQ(bg.LoopItems[0].Sprite, "");
}

TEST_F(BackgroundTableTest, FaultsNameTheItemAndField) {
  // Each text holds one fault, as only errors[0] is compared. The ScrollSpeed case carries an
  // empty item in Items because a background without items is itself refused, as the first case
  // shows.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"Backgrounds": [{"Name": "Bare"}]})", "/Backgrounds/0/Items: a background needs"},
      {R"({"Backgrounds": [{"Items": [{"Color": [2, 0, 0, 1]}]}]})",
       "/Backgrounds/0/Items/0/Color"},
      {R"({"Backgrounds": [{"Items": [{"Childs": [{"Sprite": 7}]}]}]})",
       "/Backgrounds/0/Items/0/Childs/0/Sprite"},
      {R"({"Backgrounds": [{"Items": [{}], "ScrollItems": [{"ScrollSpeed": "fast"}]}]})",
       "/Backgrounds/0/ScrollItems/0/ScrollSpeed"},
      {R"({"Backgrounds": [{"Items": [{"DrawMode": 3}]}]})",
       "/Backgrounds/0/Items/0/DrawMode: draw mode 3"},
      {R"({"Backgrounds": []})", "/Backgrounds: the list is empty"},
  };
  for (const auto& [text, fragment] : cases) {
    SCOPED_TRACE(fragment);
    std::vector<BackgroundInfor> list;
    std::vector<std::string> errors;
    EXPECT_FALSE(LevelCatalog::ParseBackgrounds(text, "backgrounds.json", list, errors));
    ASSERT_FALSE(errors.empty());
    // File name and path are searched as one string, so the path has to follow the file name
    // directly.
    EXPECT_NE(errors[0].find("backgrounds.json: " + fragment), std::string::npos) << errors[0];
  }
}

// A copy of data/ in a scratch folder, to break one file at a time.
class CatalogLoadTest : public QuietLog {
 protected:
  // This override replaces the base SetUp, so the base has to be called by hand or the log would
  // not be silenced. TearDown mirrors it in reverse order.
  void SetUp() override {
    QuietLog::SetUp();
    _dir = fs::temp_directory_path() /
           ("torvik_levels_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run may have left behind; fs::copy reports an error when a target
    // file already exists.
    fs::remove_all(_dir);
    fs::create_directories(_dir);
    // Without a recursive option fs::copy takes the files directly inside the folder and leaves
    // subfolders out.
    fs::copy(fs::path(TORVIK_DATA_DIR) / "levels", _dir / "levels");
    fs::copy(fs::path(TORVIK_DATA_DIR) / "backgrounds", _dir / "backgrounds");
  }
  void TearDown() override {
    fs::remove_all(_dir);
    QuietLog::TearDown();
  }
  void Write(const std::string& relative, const std::string& text) {
    // The temporary stream truncates the old file and closes at the end of the statement, so the
    // text is on disk before the test calls Load.
    std::ofstream(_dir / relative) << text;
  }
  fs::path _dir;
};

TEST_F(CatalogLoadTest, ABadLevelIsRefusedAndTheOthersStillLoad) {
  // File numbers start at one and catalog indexes at zero, so level_05.json is index 4 in the
  // checks below.
  Write("levels/level_05.json", R"({"Waves": [{"Enemies": [{"Type": 11}]}]})");
  LevelCatalog catalog;
  EXPECT_FALSE(catalog.Load(_dir.string()));
  ASSERT_EQ(catalog.Errors().size(), 1u);
  EXPECT_NE(catalog.Errors()[0].find("level_05.json: /Waves/0/Enemies/0/Type"), std::string::npos);
  EXPECT_FALSE(catalog.IsLevelUsable(4));
  // The refused level keeps its slot with a default value, so the indexes of the later levels do
  // not shift.
  EXPECT_EQ(catalog.Levels()[4], LevelInfor{});
  for (int i = 0; i < LevelCatalog::kLevelCount; ++i)
    if (i != 4) {
      EXPECT_TRUE(catalog.IsLevelUsable(i)) << i;
    }
  EXPECT_EQ(catalog.EnemyLevels().size(), 10u);
}

TEST_F(CatalogLoadTest, AMissingFileIsNamed) {
  fs::remove(_dir / "levels" / "level_27.json");
  LevelCatalog catalog;
  EXPECT_FALSE(catalog.Load(_dir.string()));
  ASSERT_EQ(catalog.Errors().size(), 1u);
  EXPECT_NE(catalog.Errors()[0].find("level_27.json: cannot be read"), std::string::npos);
  EXPECT_FALSE(catalog.IsLevelUsable(26));
}

TEST_F(CatalogLoadTest, LevelsAreCheckedAgainstTheBackgroundsThatExist) {
  // One background is left, so only index 0 exists and shipped levels that ask for a higher one
  // must be refused.
  Write("backgrounds/backgrounds.json", R"({"Backgrounds": [{"Items": [{"Sprite": "x"}]}]})");
  LevelCatalog catalog;
  EXPECT_FALSE(catalog.Load(_dir.string()));
  // The loop below would pass on an empty list, so the list is checked first.
  ASSERT_FALSE(catalog.Errors().empty());
  for (const std::string& e : catalog.Errors())
    EXPECT_NE(e.find("/BackgroundIndex: background"), std::string::npos) << e;
}

TEST_F(CatalogLoadTest, WarningsDoNotRefuseALevel) {
  // Exactly one warning is expected, which also requires the other shipped files to raise none.
  Write("levels/level_02.json", R"({"Waves": [{"Enemies": [{"IsWait": true}]}]})");
  LevelCatalog catalog;
  EXPECT_TRUE(catalog.Load(_dir.string()));
  ASSERT_EQ(catalog.Warnings().size(), 1u);
  EXPECT_NE(catalog.Warnings()[0].find("level_02.json"), std::string::npos);
  EXPECT_TRUE(catalog.IsLevelUsable(1));
}

TEST(LevelFileName, TwoDigitsFromOne) {
  EXPECT_EQ(LevelCatalog::LevelFileName(0), "level_01.json");
  EXPECT_EQ(LevelCatalog::LevelFileName(26), "level_27.json");
}

}  // namespace
}  // namespace torvik
