// The home page and the level map on a stored profile: the map's nodes, stars, lit dots and
// marker from a stored "LevelPlayData", what a click on a closed, an open and a fighter level
// does, the mode buttons' level requirements, and the keys walking the map.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "PagesFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCanvas.h"
#include "game/core/GameConfig.h"
#include "game/profile/GameData.h"
#include "game/ui/CharacterPage.h"
#include "game/ui/HomePage.h"
#include "game/ui/LevelItemUi.h"
#include "game/ui/LevelPage.h"
#include "game/ui/LoadingPageWithCharacter.h"
#include "game/ui/NotifyManager.h"
#include "game/ui/SelectCharacterPage.h"
#include "game/ui/ThongBaoPage.h"
#include "game/ui/TotalCoinBar.h"
#include "game/ui/TournamentPage.h"

namespace torvik::testing {
namespace {

// A profile whose level records are `records` (the JSON text as stored), past its first launch.
class StoredProfile {
 public:
  // The process id in the directory name keeps test runs that go on at the same time apart. Within
  // one run the `name` has to do that, so give each test its own.
  explicit StoredProfile(const std::string& name, const std::string& records)
      : _dir(std::filesystem::temp_directory_path() /
             ("torvik-menus-" + name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(_dir);
    // This game is there to write the profile: it ends with the constructor, before Boot() starts
    // another on the same directory.
    auto first = PagesFight::StartUp(_dir);
    // With 0 here the next start-up goes to the home page; a first launch goes into the fight of
    // level one, past the menus these tests tap.
    first->h.Store().SetInt("t_FirstPlay", 0);
    if (!records.empty()) first->h.Store().SetString("LevelPlayData", records);
  }
  // Tests declare the profile before the game, so the game is destroyed first and its directory
  // goes after it.
  ~StoredProfile() { std::filesystem::remove_all(_dir); }
  // Each call is a restart on the same directory. Let the earlier game end first, as the scroll
  // test does with a block.
  std::unique_ptr<PagesFight> Boot() {
    auto f = PagesFight::StartUp(_dir);
    f->h.Tick(2);
    return f;
  }

 private:
  std::filesystem::path _dir;
};

// The JSON has one item per level, the first `open` of them open; levels past the end of `stars`
// get 0. Records(3, {3, 0, 2, 1}) opens indices 0 to 2 and gives index 3 a star while it is
// closed: the two arguments are independent.
std::string Records(int open, const std::vector<int>& stars) {
  std::string s = R"({"Items":[)";
  for (int k = 0; k < GameConfig::MaxLevelIndex; ++k) {
    const int star = k < static_cast<int>(stars.size()) ? stars[static_cast<std::size_t>(k)] : 0;
    s += std::string(k ? "," : "") + R"({"IsOpen":)" + (k < open ? "true" : "false") +
         R"(,"NumStar":)" + std::to_string(star) + "}";
  }
  return s + "]}";
}

TEST(LevelMap, NodesStarsAndTheMarkerComeFromTheStoredRecords) {
  StoredProfile stored("states", Records(3, {3, 0, 2, 1}));
  auto f = stored.Boot();
  ASSERT_TRUE(f->h.Tap("ButtonStory"));
  LevelPage& map = *f->ui().LevelPage;
  ASSERT_TRUE(map.IsShown());
  ASSERT_EQ(map.Levels.size(), static_cast<std::size_t>(GameConfig::MaxLevelIndex));
  // Three rows carry a rule: index 1 is open with 0 stored stars and shows 1, index 3 is closed
  // and keeps its stored 1, and index 26 lies past the star list and shows 0.
  struct Case {
    int Index;
    bool IsOpen;
    int Stars;
  } cases[] = {{0, true, 3}, {1, true, 1}, {2, true, 2}, {3, false, 1}, {26, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Index);
    const LevelItemUi& item = *map.Levels[static_cast<std::size_t>(c.Index)];
    EXPECT_EQ(item.IsOpen(), c.IsOpen);
    EXPECT_EQ(item.NumStar(), c.Stars) << "an open level without stars shows one";
    // Names count from one, indices from zero: the node at index 19 is "Level 20". The tests tap
    // nodes by these names.
    EXPECT_EQ(item.Name, "Level " + std::to_string(c.Index + 1));
  }
  EXPECT_EQ(map.MarkerIndex(), 2) << "on the highest open level";
  EXPECT_TRUE(f->ui().ObjTotalCoinBar->IsActive());
  f->h.Press("Back");
  f->h.Tick(2);
  EXPECT_TRUE(f->ui().HomePage->IsShown());
  EXPECT_FALSE(map.IsShown());
}

TEST(LevelMap, APortraitScreenShowsTheMapBetweenTheTitleBarAndTheGround) {
  // On a tall screen the page is taller than the reference; the title bar keeps its height and
  // the map its band, centred below it, with every node inside it (a bar stretched to the page
  // used to cover them).
  StoredProfile stored("portrait", Records(3, {}));
  auto f = stored.Boot();
  // One game goes through both sizes, so the second pass also checks that a page shown before lays
  // itself out anew.
  for (auto [w, h] : {std::pair{1280, 720}, {540, 1170}}) {
    SCOPED_TRACE(w);
    f->ui().Canvas->SetViewSize(w, h);
    ASSERT_TRUE(f->h.Tap("ButtonStory"));
    f->h.Tick(30);
    LevelPage& map = *f->ui().LevelPage;
    const eng::UiRect page = map.Rect(), band = map.Scroll->Rect();
    // The band is 930 high on both screens. On a page 1080 high its centre is 150 + 465 = 615, so
    // its top is at 150, right under the bar; on one 2000 high the centre is 1075 and the top 610.
    EXPECT_NEAR(band.H, 1080 - 150, 0.5f);
    EXPECT_NEAR(band.Y + band.H * 0.5f, page.Y + 150 + (page.H - 150) * 0.5f, 0.5f);
    // Every Image that is a direct child of the page is held to the bar's size, so a background
    // image added there would fail this check.
    for (std::size_t i = 0; i < map.ChildCount(); ++i)
      if (const auto* bar = dynamic_cast<const eng::Image*>(&map.Child(i))) {
        EXPECT_NEAR(bar->Rect().H, 150, 0.5f) << "the title bar";
        EXPECT_NEAR(bar->Rect().W, page.W, 0.5f);
      }
    // Vertical bounds alone, as the map scrolls sideways and a node may lie outside the band in x.
    for (const LevelItemUi* item : map.Levels) {
      EXPECT_GE(item->Rect().Y, band.Y) << item->Name;
      EXPECT_LE(item->Rect().Y + item->Rect().H, band.Y + band.H) << item->Name;
    }
    f->h.Press("Back");
    f->h.Tick(2);
  }
}

// The upper end of the marker's range: no closed level follows, and the index must still be that
// of a node, not one past the last.
TEST(LevelMap, WithEveryLevelOpenTheMarkerSitsOnTheLast) {
  StoredProfile stored("all-open", Records(GameConfig::MaxLevelIndex, {}));
  auto f = stored.Boot();
  f->ui().LevelPage->Show();
  EXPECT_EQ(f->ui().LevelPage->MarkerIndex(), GameConfig::MaxLevelIndex - 1);
}

TEST(LevelMap, AClosedLevelIsRememberedButStartsNothingAndAnOpenOneFights) {
  StoredProfile stored("click", Records(2, {}));
  auto f = stored.Boot();
  f->ui().LevelPage->Show();
  ASSERT_TRUE(f->h.Tap("Level 20"));
  f->h.Tick(2);
  // The default -1 is no level, so a key that was not written fails the check.
  EXPECT_EQ(f->h.Store().GetInt("_curLevelIndex", -1), 19);
  EXPECT_TRUE(f->ui().LevelPage->IsShown());
  EXPECT_NE(GameController::GameState, GameState::Playing);
  ASSERT_TRUE(f->h.Tap("Level 2"));
  ASSERT_TRUE(f->ui().SelectCharacterPage->IsShown()) << "the fighter is chosen first";
  ASSERT_TRUE(f->h.Tap("ButtonFight"));
  ASSERT_TRUE(f->RunUntilPlaying());
  EXPECT_EQ(f->h.Store().GetInt("_curLevelIndex", -1), 1);
  EXPECT_EQ(f->gc().GameMode, GameMode::StoryMode);
  EXPECT_FALSE(f->ui().LevelPage->IsShown());
}

TEST(LevelMap, ALevelThatGrantsAFighterAnnouncesItBeforeTheFight) {
  StoredProfile stored("grant", Records(GameConfig::MaxLevelIndex, {}));
  auto f = stored.Boot();
  LevelPage& map = *f->ui().LevelPage;
  map.Show();
  const LevelItemUi* grant = nullptr;
  // The level is searched for, not fixed, so the test still holds when the campaign moves its
  // grants. Levels whose fighter the profile already owns are passed over.
  for (const LevelItemUi* item : map.Levels)
    if (item->CharacterUnlockIndex > 0 &&
        !GameData::Instance->CharacterUnlock.IsOpen(item->CharacterUnlockIndex)) {
      grant = item;
      break;
    }
  ASSERT_NE(grant, nullptr) << "the campaign grants fighters";
  ASSERT_TRUE(f->h.Tap(grant->Name));
  f->h.Tick();
  ASSERT_TRUE(f->ui().ThongBaoPage->IsShown());
  EXPECT_NE(GameController::GameState, GameState::Playing);
  ASSERT_TRUE(f->h.Tap("ButtonOk"));
  ASSERT_TRUE(f->h.Tap("ButtonFight"));
  ASSERT_TRUE(f->RunUntilPlaying());
  EXPECT_EQ(f->h.Store().GetInt("_curLevelIndex", -1), grant->Index);
}

TEST(LevelMap, TheKeysWalkTheNodesAndTheMapFollows) {
  StoredProfile stored("keys", Records(GameConfig::MaxLevelIndex, {}));
  auto f = stored.Boot();
  LevelPage& map = *f->ui().LevelPage;
  map.Show();
  f->h.Tick(30);
  map.Focus(map.Levels.front());
  for (int i = 0; i < 12; ++i) {
    map.MoveFocus({1, 0});
    f->h.Tick();
  }
  auto* focused = dynamic_cast<LevelItemUi*>(map.Focused());
  ASSERT_NE(focused, nullptr);
  // Twelve steps from index 0 have to reach index 10 at least, so the check does not demand one
  // index per step.
  EXPECT_GE(focused->Index, 10);
  EXPECT_GT(map.Scroll->Offset().x, 0) << "the focused node is scrolled into view";
  const eng::UiRect& view = map.Scroll->Rect();
  const eng::UiRect& node = focused->Rect();
  EXPECT_GE(node.X, view.X);
  EXPECT_LE(node.X + node.W, view.X + view.W);
}

// The map opens where the player left it, across a restart too; a story win that opens a new
// level brings it to that level once.
TEST(LevelMap, ItKeepsItsScrollAndComesToANewlyOpenedLevelOnce) {
  StoredProfile stored("scroll", Records(3, {}));
  float left = 0;
  {
    auto f = stored.Boot();
    LevelPage& map = *f->ui().LevelPage;
    map.Show();
    f->h.Tick(2);
    // 0.6 of the range is neither end, so coming back to it can't be mistaken for a reset to the
    // start or a clamp to the end.
    map.Scroll->SetOffset({map.Scroll->MaxOffset().x * 0.6f, 0});
    left = map.Scroll->Offset().x;
    ASSERT_GT(left, 0);
    ASSERT_TRUE(f->h.Tap("ButtonBack"));
    f->h.Tick();
    ASSERT_TRUE(f->h.Tap("ButtonStory"));
    f->h.Tick(2);
    EXPECT_NEAR(map.Scroll->Offset().x, left, 1) << "back on the map where it was";
  }
  auto f = stored.Boot();
  LevelPage& map = *f->ui().LevelPage;
  map.Show();
  f->h.Tick(2);
  EXPECT_NEAR(map.Scroll->Offset().x, left, 1) << "and after a restart";
  // Hidden while the level opens, so that the next Show() is what brings the map to it.
  map.Hide();

  // A win opens level 4: the level manager tells the map, which comes to it once.
  GameData::Instance->LevelUnlock.UnlockLevel(3);
  ASSERT_TRUE(f->lm().Seams.OnLevelMapNeedsUpdate);
  // Called by hand in place of a won fight. UnlockLevel(3) takes an index from zero, so the marker
  // is expected at 3.
  f->lm().Seams.OnLevelMapNeedsUpdate();
  map.Show();
  f->h.Tick(2);
  EXPECT_EQ(map.MarkerIndex(), 3);
  const eng::UiRect& view = map.Scroll->Rect();
  const float nodeX = map.Levels[3]->Rect().Center().x;
  EXPECT_GT(nodeX, view.X);
  EXPECT_LT(nodeX, view.X + view.W) << "the new level is in view";
  EXPECT_EQ(map.Focused(), map.Levels[3]) << "and the keys start on it";
  // Kept for the last check: were the new level's offset 0 as well, finding 0 after the second
  // Show() would not tell a kept scroll from another jump.
  const float atNew = map.Scroll->Offset().x;
  map.Scroll->SetOffset({0, 0});
  map.Hide();
  map.Show();
  f->h.Tick(2);
  EXPECT_NEAR(map.Scroll->Offset().x, 0, 1) << "only once: then where the player left it";
  EXPECT_NE(atNew, 0);
}

struct ModeCase {
  const char* Button;
  int OpenLevels;
  bool IsStarted;
  GameMode Mode;
  const char* Toast;
};

class HomeModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(HomeModes, AModeStartsOnlyOnceItsStoryLevelIsOpen) {
  const ModeCase& c = GetParam();
  StoredProfile stored(std::string("home-") + c.Button + std::to_string(c.OpenLevels),
                       Records(c.OpenLevels, {}));
  auto f = stored.Boot();
  ASSERT_TRUE(f->ui().HomePage->IsShown());
  // Set to a known mode first, so the refused case can show that the tap left it alone.
  f->gc().GameMode = GameMode::StoryMode;
  ASSERT_TRUE(f->h.Tap(c.Button));
  if (!c.IsStarted) {
    f->h.Tick();
    EXPECT_TRUE(f->ui().HomePage->IsShown());
    EXPECT_EQ(f->gc().GameMode, GameMode::StoryMode) << "no mode change";
    EXPECT_EQ(f->ui().NotifyManager->TxtContent->String(), c.Toast);
    return;
  }
  if (c.Mode == GameMode::Tournament) {
    // A new tournament: the fighter first, then the bracket, whose button goes into the bout
    // behind the two-fighter loading screen.
    ASSERT_TRUE(f->ui().SelectCharacterPage->IsShown());
    ASSERT_TRUE(f->h.Tap("ButtonFight"));
    ASSERT_TRUE(f->ui().TournamentPage->IsShown());
    ASSERT_TRUE(f->h.Tap("ButtonJoinTournament"));
    f->h.Tick();
    EXPECT_TRUE(f->ui().LoadingPageWithCharacter->IsShown());
  } else {
    ASSERT_TRUE(f->ui().SelectCharacterPage->IsShown());
    ASSERT_TRUE(f->h.Tap("ButtonFight"));
  }
  // Six seconds instead of the default three, as the tournament's loading screen alone takes two.
  ASSERT_TRUE(f->RunUntilPlaying(6));
  EXPECT_EQ(f->gc().GameMode, c.Mode);
  EXPECT_EQ(f->lm().Enemies.size(), 1u) << "one opponent";
}

// The first four rows sit on both sides of a requirement: Versus is refused with 4 levels open and
// starts with 5, Tour is refused with 9 and starts with 10. Training needs no more than the first
// level.
INSTANTIATE_TEST_SUITE_P(
    Buttons, HomeModes,
    ::testing::Values(ModeCase{"ButtonVersus", 4, false, GameMode::Venus,
                               "You need to pass level 5 in story mode"},
                      ModeCase{"ButtonVersus", 5, true, GameMode::Venus, ""},
                      ModeCase{"ButtonTour", 9, false, GameMode::Tournament,
                               "You need to pass level 10 in story mode"},
                      ModeCase{"ButtonTour", 10, true, GameMode::Tournament, ""},
                      ModeCase{"ButtonTraining", 1, true, GameMode::Training, ""}),
    [](const auto& info) {
      // Google Test wants unique names without spaces or punctuation; button and count together
      // give "ButtonTour9" and "ButtonTour10".
      return std::string(info.param.Button) + std::to_string(info.param.OpenLevels);
    });

}  // namespace
}  // namespace torvik::testing
