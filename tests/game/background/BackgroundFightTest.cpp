/*
 * Boots the whole game in a harness and checks which background the builder has made current. The
 * first test lets the default boot fight for half a second and expects stopping the game to empty
 * the background pool. The second boots a fresh harness for each story level and compares the
 * chosen background and the active masks.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "game/GameHarness.h"
#include "game/background/BackgroundBuilder.h"
#include "game/background/BackgroundGroupLoopManager.h"
#include "game/core/BackgroundPool.h"
#include "game/core/GameController.h"

namespace torvik {
namespace {

TEST(BackgroundFight, ThePlainStripFightsOnTheFirstStageAndGivesItBackWhenItStops) {
  testing::GameHarness game;
  BackgroundBuilder* builder = BackgroundBuilder::Instance;
  ASSERT_NE(builder, nullptr);
  ASSERT_NE(builder->CurBackgroundInfor, nullptr);
  EXPECT_EQ(builder->CurBackgroundInfor, &builder->Backgrounds[0]);
  EXPECT_EQ(builder->BackgroundGroupLoopManager->Groups.size(), 3u);
  EXPECT_FLOAT_EQ(builder->BackgroundGroupLoopManager->Step, 48);
  game.RunSeconds(0.5);
  EXPECT_GT(BackgroundPool::Pool->SpawnedCount(), 3u);
  game.World().Controller->StopGame();
  EXPECT_EQ(BackgroundPool::Pool->SpawnedCount(), 0u);
}

TEST(BackgroundFight, AStoryLevelShowsItsBackgroundAndABigBossLevelItsMask) {
  struct Case {
    int Level;  // 1-based
    int Background;
    const char* Mask;  // empty: none shown
  };
  // The index counts from 0 and the mask name from 1, so index 5 goes with Bg6Mask.
  const Case cases[] = {{4, 1, ""}, {7, 0, "Bg1Mask"}, {14, 5, "Bg6Mask"}};
  for (const Case& c : cases) {
    GameBootOptions options;
    options.StoryLevel = c.Level;
    testing::GameHarness game(options);
    BackgroundBuilder* builder = BackgroundBuilder::Instance;
    ASSERT_NE(builder, nullptr);
    EXPECT_EQ(builder->CurBackgroundInfor,
              &builder->Backgrounds[static_cast<std::size_t>(c.Background)])
        << "level " << c.Level;
    std::string shown;
    // Joins the names of the active masks, so a second one shown by mistake fails the comparison
    // too.
    for (eng::GameObject* m : builder->InGameMasks->Children())
      if (m->IsActiveSelf()) shown += m->Name();
    EXPECT_EQ(shown, c.Mask) << "level " << c.Level;
  }
}

}  // namespace
}  // namespace torvik
