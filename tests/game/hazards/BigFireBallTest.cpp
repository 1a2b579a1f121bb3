// The big fire ball through the whole booted game: where a big-ball level rolls it in, how it
// burns the player, how the player's big moves knock it back or break it, and that breaking it
// wins the level once, and only when the player is on his feet.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <tuple>
#include <vector>

#include "../GameHarness.h"
#include "HazardLevelFight.h"
#include "engine/camera/CameraController.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameConfig.h"
#include "game/core/GameController.h"
#include "game/core/GamePool.h"
#include "game/fighters/CharacterHp.h"
#include "game/fighters/PlayerController.h"
#include "game/hazards/BigFireBall.h"
#include "game/hazards/HazardFeatures.h"
#include "game/levels/LevelManager.h"
#include "game/skills/SkillSeams.h"

namespace torvik::testing {
namespace {

class BallFight : public HazardLevelFight {
 public:
  BallFight() : HazardLevelFight(BigBallLevel()) {
    lm().Seams.OnLevelCompleted = [this] { ++wins; };
  }
  static LevelInfor BigBallLevel() {
    LevelInfor l;
    l.IsBigBall = true;
    return l;
  }
  float CameraX() { return h.World().Camera->Camera().Position.x; }
  // Runs until the ball is out, and keeps the player well away from it.
  BigFireBall& Ball() {
    if (!BigFireBall::Instance || !BigFireBall::Instance->isLife) {
      EXPECT_TRUE(
          h.RunUntil([] { return BigFireBall::Instance && BigFireBall::Instance->isLife; }, 5));
    }
    return *BigFireBall::Instance;
  }
  eng::Vec3 BallAt() { return Ball().GetTransform().Position(); }
  bool IsBallOut() {
    return BigFireBall::Instance && BigFireBall::Instance->GetGameObject().IsActiveInHierarchy();
  }
  int wins = 0;
};

TEST(BigFireBall, RollsInThreeSecondsAfterLoadAheadOfTheCameraOnTheStripFoot) {
  BallFight f;
  EXPECT_FLOAT_EQ(f.h.World().Camera->OffsetX, HazardFeatures::BigBallCameraOffset);
  f.h.RunSeconds(2.9);
  EXPECT_FALSE(f.IsBallOut());
  double camX = 0;
  ASSERT_TRUE(f.h.RunUntil(
      [&] {
        camX = f.CameraX();
        return f.IsBallOut();
      },
      0.5));
  const eng::Vec3 p = f.BallAt();
  // Spawned from the camera of the frame before its first roll.
  EXPECT_NEAR(p.x, camX + BigFireBall::EntryAheadOfCamera, 0.1);
  EXPECT_FLOAT_EQ(p.y, BigFireBall::EntryY);
  EXPECT_TRUE(HazardFeatures::Instance->BigBall.IsAlive());
  // Ultimates aim at its middle, and skills find it on the big-ball layer.
  eng::Vec3 target;
  ASSERT_TRUE(SkillSeams::TargetOfUltimate && SkillSeams::TargetOfUltimate(target));
  EXPECT_NEAR(target.x, p.x, 1e-4);
  EXPECT_GT(target.y, p.y);
  EXPECT_TRUE(SkillSeams::IsBigBallLevel());
  EXPECT_TRUE(GameConfig::Instance->BigBallMask.Contains(f.Ball().GetGameObject().Layer()));
}

TEST(BigFireBall, RollsLeftAtItsSpeedAndIsRolledInAgainOnceFarBehindTheCamera) {
  BallFight f;
  BigFireBall& b = f.Ball();
  f.PlacePlayer({f.BallAt().x - 30, 0.8f, 0});
  const float x0 = f.BallAt().x;
  f.h.RunSeconds(1);
  EXPECT_NEAR(x0 - f.BallAt().x, b.moveSpeed, 0.05);
  // Put it well behind the camera, as if it had rolled past an untouchable player.
  b.GetTransform().SetPosition(
      {f.CameraX() - BigFireBall::LostBehindCamera - 1, BigFireBall::EntryY, 0});
  f.h.Tick(2);
  EXPECT_EQ(b.Rerolls(), 1);
  EXPECT_GT(f.BallAt().x, f.CameraX() + 7);
  EXPECT_EQ(b.count, 0);
}

TEST(BigFireBall, BurnsThePlayerTenAtATimeFiveTimesThenKillsAndDoublesItsSpeed) {
  BallFight f;
  BigFireBall& b = f.Ball();
  const eng::Vec3 p = f.BallAt();
  const float hp0 = f.h.Player().CharacterHp->CurHp;
  f.PlacePlayer({p.x - 0.5f, 0.9f, 0});  // at the far edge of the strip: it still reaches
  ASSERT_TRUE(f.h.RunUntil([&] { return b.count >= 1; }, 1));
  EXPECT_FLOAT_EQ(f.h.Player().CharacterHp->CurHp, hp0 - BigFireBall::ContactDamage);
  EXPECT_FLOAT_EQ(b.curSpeed, 2 * b.moveSpeed);
  ASSERT_TRUE(f.h.RunUntil([&] { return f.h.Player().IsDead; }, 5)) << b.count << " hits";
  EXPECT_EQ(b.count, BigFireBall::HitsBeforeLethal + 1);
  EXPECT_EQ(f.wins, 0);
}

TEST(BigFireBall, SparesAPlayerWhoIsNotTouchingIt) {
  BallFight f;
  BigFireBall& b = f.Ball();
  f.PlacePlayer({f.BallAt().x - 4, 0, 0});
  const float hp0 = f.h.Player().CharacterHp->CurHp;
  f.h.RunSeconds(1);
  EXPECT_EQ(b.count, 0);
  EXPECT_FLOAT_EQ(f.h.Player().CharacterHp->CurHp, hp0);
}

struct StrikeCase {
  const char* Name;
  float Power;
  bool IsKnockout;
  bool IsBroken;
};

class BigFireBallStrike : public ::testing::TestWithParam<StrikeCase> {};

TEST_P(BigFireBallStrike, WeakBlowsNudgeItBackStrongOnesBreakItAndWinOnce) {
  const StrikeCase c = GetParam();
  BallFight f;
  BigFireBall& b = f.Ball();
  f.PlacePlayer({f.BallAt().x - 30, 0.8f, 0});
  // Found the way a skill's check finds it: a box over it on the big-ball layer.
  auto* world = f.h.Scene().GetSystem<eng::PhysicsWorld>();
  std::array<eng::BoxCollider2D*, 1> found{};
  const eng::Vec3 at = b.AimPoint();
  const auto filter = eng::ContactFilter2D::ForLayers(GameConfig::Instance->BigBallMask, true);
  ASSERT_EQ(world->OverlapBox({at.x, at.y}, {1, 1}, 0, filter, found), 1);
  const float x0 = f.BallAt().x;
  SkillSeams::OnHitBigBall(*found[0], c.Power, c.IsKnockout);
  f.h.RunSeconds(0.1);
  if (c.IsKnockout) {
    EXPECT_FLOAT_EQ(b.curSpeed, 3 * b.moveSpeed);
  } else {
    EXPECT_NEAR(f.BallAt().x - x0, BigFireBall::KnockBack, 0.02);
  }
  EXPECT_EQ(b.isDamaged, c.IsBroken);
  // A second strong blow within the second does not start a second burst.
  SkillSeams::OnHitBigBall(*found[0], c.Power, c.IsKnockout);
  f.h.RunSeconds(BigFireBall::DestroyDelay + 0.1);
  EXPECT_EQ(f.IsBallOut(), !c.IsBroken);
  EXPECT_EQ(f.wins, c.IsBroken ? 1 : 0);
  EXPECT_EQ(f.lm().IsCompleted(), c.IsBroken);
  EXPECT_EQ(HazardFeatures::Instance->BigBallsDestroyed, c.IsBroken ? 1 : 0);
  f.h.RunSeconds(3);
  EXPECT_EQ(f.wins, c.IsBroken ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Blows, BigFireBallStrike,
                         ::testing::Values(StrikeCase{"AtTheThreshold", 0.3f, false, false},
                                           StrikeCase{"NoPower", 0.f, true, false},
                                           StrikeCase{"JustAbove", 0.31f, false, true},
                                           StrikeCase{"FullKnockout", 1.f, true, true}),
                         [](const auto& info) { return info.param.Name; });

TEST(BigFireBall, ABurstWhileThePlayerIsDownWinsOnlyOnceHeIsBackUp) {
  BallFight f;
  BigFireBall& b = f.Ball();
  f.PlacePlayer({f.BallAt().x - 30, 0.8f, 0});
  b.TakeDamage(1, false);
  GameController::GameState = GameState::Gameover;
  f.h.RunSeconds(BigFireBall::DestroyDelay + 0.5);
  EXPECT_FALSE(f.IsBallOut());
  EXPECT_EQ(f.wins, 0);
  GameController::GameState = GameState::Playing;
  f.h.Tick(2);
  EXPECT_EQ(f.wins, 1);
  EXPECT_TRUE(f.lm().IsCompleted());
}

// The campaign's big-ball levels played by the bot, once with the kid (whose melee big move must
// wait for the ball) and once with a fighter who fires at it: both break it and win once.
class BigBallLevel : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(BigBallLevel, TheBotBreaksTheBallAndWinsOnce) {
  const auto [level, fighter] = GetParam();
  GameBootOptions o;
  o.StoryLevel = level;
  o.Fighter = fighter;
  GameHarness h(o, 2);
  int wins = 0;
  h.World().Story->Seams.OnLevelCompleted = [&] { ++wins; };
  h.EnableBot();
  ASSERT_TRUE(h.RunUntil([&] { return h.World().Story->IsCompleted(); }, 60));
  EXPECT_EQ(HazardFeatures::Instance->BigBallsDestroyed, 1);
  h.RunSeconds(1);
  EXPECT_EQ(wins, 1);
}

INSTANTIATE_TEST_SUITE_P(Campaign, BigBallLevel,
                         ::testing::Values(std::make_tuple(17, 0), std::make_tuple(17, 1),
                                           std::make_tuple(24, 0)));

}  // namespace
}  // namespace torvik::testing
