// The walk-through of a new player: the controls before the first fight, the mask that points
// at level 2, level 3 and the gift as the first wins come, and nothing of it in other modes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "PagesFixture.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/profile/GameData.h"
#include "game/ui/ButtonGift.h"
#include "game/ui/CharacterPage.h"
#include "game/ui/DailyRewardPage.h"
#include "game/ui/HomePage.h"
#include "game/ui/HowToFightPage.h"
#include "game/ui/LevelItemUi.h"
#include "game/ui/LevelPage.h"
#include "game/ui/SelectCharacterPage.h"
#include "game/ui/ThongBaoPage.h"
#include "game/ui/TutorialController.h"

namespace torvik::testing {
namespace {

std::vector<LevelInfor> ThreeLevels() {
  return {OneWave({Entry(60)}), OneWave({Entry(60)}), OneWave({Entry(60)}), OneWave({Entry(60)})};
}

// A fight of a player who has not yet been walked through the first levels.
void NewPlayer(PagesFight& f) {
  for (const char* key : {"t_PlayLevel2", "t_PlayLevel3", "t_FreeGift"}) f.h.Store().DeleteKey(key);
}

// The win of the level being played, as the level manager announces it.
void Win(PagesFight& f) {
  GameData::Instance->LevelUnlock.UnlockLevel(f.lm().CurLevelIndex() + 1);
  f.lm().Seams.ShowComplete();
  f.h.Tick(2);
}

TEST(Tutorial, ANewPlayerIsShownTheControlsBeforeTheFirstFight) {
  auto dir =
      std::filesystem::temp_directory_path() / ("torvik-tutorial-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  {
    auto f = PagesFight::StartUp(dir);
    f->h.Tick(2);
    EXPECT_TRUE(f->ui().HowToFight->IsShown());
    EXPECT_NE(GameController::GameState, GameState::Playing);
    EXPECT_FALSE(f->ui().HomePage->IsShown());
    f->h.RunSeconds(0.5);
    f->h.Press("Submit");  // the confirm key works as well as a tap
    ASSERT_TRUE(f->RunUntilPlaying());
    EXPECT_EQ(f->lm().CurLevelIndex(), 0);
    EXPECT_EQ(f->h.Store().GetInt("t_FirstPlay", 1), 0);
  }
  std::filesystem::remove_all(dir);
}

TEST(Tutorial, TheFirstWinsPointAtLevelTwoLevelThreeAndTheGiftThenTheCompletePopupComes) {
  PagesFight f(AdsFill::None, ThreeLevels());
  NewPlayer(f);
  ASSERT_TRUE(f.RunUntilPlaying());
  TutorialController& tutorial = *f.ui().Tutorial;

  struct Step {
    TutorialMode Mode;
    const char* Flag;
    int NextLevel;  // -1: the gift
  };
  for (const Step& step : {Step{TutorialMode::PlayLevel2, "t_PlayLevel2", 1},
                           Step{TutorialMode::PlayLevel3, "t_PlayLevel3", 2},
                           Step{TutorialMode::FreeGift, "t_FreeGift", -1}}) {
    Win(f);
    EXPECT_EQ(tutorial.Mode, step.Mode);
    EXPECT_TRUE(tutorial.IsShown());
    // The hint says what presses it on the device in use.
    EXPECT_NE(tutorial.TxtHint->String().find("PRESS ENTER TO"), std::string::npos);
    f.ui().SetDeviceInUse(eng::InputDevice::Gamepad);
    EXPECT_NE(tutorial.TxtHint->String().find("PRESS A TO"), std::string::npos);
    f.ui().SetDeviceInUse(eng::InputDevice::Touch);
    EXPECT_NE(tutorial.TxtHint->String().find("TAP TO"), std::string::npos);
    f.ui().SetDeviceInUse(eng::InputDevice::Keyboard);
    EXPECT_FALSE(f.popup().IsShown()) << "no complete popup during the walk-through";
    f.h.RunSeconds(0.6);  // the hole closes in on its button
    const eng::UiRect hole = tutorial.Hole();
    // A win lands on the level map, where the hole picks the level's node; the gift is at home.
    eng::Widget& target =
        step.NextLevel >= 0
            ? static_cast<eng::Widget&>(
                  *f.ui().LevelPage->Levels[static_cast<std::size_t>(step.NextLevel)])
            : static_cast<eng::Widget&>(*f.ui().HomePage->ButtonFreeGift);
    EXPECT_TRUE(step.NextLevel >= 0 ? f.ui().LevelPage->IsShown() : f.ui().HomePage->IsShown());
    EXPECT_NEAR(hole.Center().x, target.Rect().Center().x, 2);
    EXPECT_NEAR(hole.Center().y, target.Rect().Center().y, 2);
    EXPECT_EQ(f.h.Store().GetInt(step.Flag, 0), 0) << "a player who quits here sees it again";
    ASSERT_TRUE(f.h.Tap("ButtonTutorial"));
    EXPECT_EQ(f.h.Store().GetInt(step.Flag, 0), 1);
    EXPECT_EQ(tutorial.Mode, TutorialMode::None);
    if (step.NextLevel >= 0) {
      f.h.RunSeconds(0.6);  // the mask opens up and goes
      // A level that grants a fighter announces it before the fighter is chosen.
      if (f.ui().ThongBaoPage->IsShown()) {
        ASSERT_TRUE(f.h.Tap("ButtonOk"));
      }
      ASSERT_TRUE(f.ui().SelectCharacterPage->IsShown()) << "the fighter is chosen first";
      ASSERT_TRUE(f.h.Tap("ButtonFight"));
      ASSERT_TRUE(f.RunUntilPlaying());
      EXPECT_EQ(f.lm().CurLevelIndex(), step.NextLevel);
    } else {
      f.h.Tick(2);
      EXPECT_TRUE(f.ui().DailyRewardPage->IsShown()) << "the gift opens what it shows";
      f.ui().DailyRewardPage->Hide();
      f.h.RunSeconds(0.6);  // the mask opens up and goes
      ASSERT_TRUE(f.h.Tap("ButtonStory"));
      ASSERT_TRUE(f.h.Tap("Level 4"));
      ASSERT_TRUE(f.h.Tap("ButtonFight"));
      ASSERT_TRUE(f.RunUntilPlaying());
    }
  }
  f.h.RunSeconds(0.6);
  EXPECT_FALSE(tutorial.IsShown());
  Win(f);
  EXPECT_EQ(tutorial.Mode, TutorialMode::None);
  EXPECT_TRUE(f.popup().IsShown()) << "from now on a win shows the complete popup";
}

TEST(Tutorial, AStepMetOnTheHomePagePointsAtStoryThenFollowsToTheLevelsNode) {
  PagesFight f(AdsFill::None, ThreeLevels());
  NewPlayer(f);
  ASSERT_TRUE(f.RunUntilPlaying());
  TutorialController& tutorial = *f.ui().Tutorial;
  HomePage& home = *f.ui().HomePage;
  // The win comes back home instead of onto the map (a game without its map page at that
  // moment), so the level step starts on the home page.
  LevelPage* map = f.ui().LevelPage;
  f.ui().LevelPage = nullptr;
  Win(f);
  f.ui().LevelPage = map;
  ASSERT_EQ(tutorial.Mode, TutorialMode::PlayLevel2);
  ASSERT_TRUE(home.IsShown());
  f.h.RunSeconds(0.6);
  EXPECT_NEAR(tutorial.Hole().Center().x, home.ButtonStory->Rect().Center().x, 2);
  EXPECT_NEAR(tutorial.Hole().Center().y, home.ButtonStory->Rect().Center().y, 2);

  // The first press opens the map as STORY would; the step is not done yet.
  ASSERT_TRUE(f.h.Tap("ButtonTutorial"));
  f.h.Tick(2);
  EXPECT_TRUE(map->IsShown());
  EXPECT_FALSE(home.IsShown());
  EXPECT_EQ(tutorial.Mode, TutorialMode::PlayLevel2);
  EXPECT_EQ(f.h.Store().GetInt("t_PlayLevel2", 0), 0);
  f.h.RunSeconds(0.6);
  const eng::UiRect& node = map->Levels[1]->Rect();
  EXPECT_NEAR(tutorial.Hole().Center().x, node.Center().x, 2);
  EXPECT_NEAR(tutorial.Hole().Center().y, node.Center().y, 2);

  // The second press is the level's node: the step is done and level 2 comes next.
  ASSERT_TRUE(f.h.Tap("ButtonTutorial"));
  EXPECT_EQ(f.h.Store().GetInt("t_PlayLevel2", 0), 1);
  EXPECT_EQ(tutorial.Mode, TutorialMode::None);
  f.h.RunSeconds(0.6);
  if (f.ui().ThongBaoPage->IsShown()) {
    ASSERT_TRUE(f.h.Tap("ButtonOk"));
  }
  ASSERT_TRUE(f.ui().SelectCharacterPage->IsShown());
  ASSERT_TRUE(f.h.Tap("ButtonFight"));
  ASSERT_TRUE(f.RunUntilPlaying());
  EXPECT_EQ(f.lm().CurLevelIndex(), 1);
}

TEST(Tutorial, OtherModesNeverHandOffAndATapWithoutAStepDoesNothing) {
  PagesFight f(AdsFill::None, ThreeLevels());
  NewPlayer(f);
  ASSERT_TRUE(f.RunUntilPlaying());
  TutorialController& tutorial = *f.ui().Tutorial;
  for (GameMode mode : {GameMode::Tournament, GameMode::Venus, GameMode::Training}) {
    f.gc().GameMode = mode;
    EXPECT_FALSE(tutorial.HandOffWin());
    EXPECT_EQ(tutorial.Mode, TutorialMode::None);
  }
  f.gc().GameMode = GameMode::StoryMode;
  tutorial.OnClick();
  EXPECT_EQ(f.h.Store().GetInt("t_PlayLevel2", 0), 0);
  EXPECT_EQ(GameController::GameState, GameState::Playing);
}

}  // namespace
}  // namespace torvik::testing
