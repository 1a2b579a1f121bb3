#include <gtest/gtest.h>

#include "game/background/BackgroundBuilder.h"
#include "game/background/BackgroundGroupLoopManager.h"
#include "game/background/BackgroundPool.h"
#include "game/core/GameController.h"
#include "game/GameHarness.h"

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

}  // namespace
}  // namespace torvik
