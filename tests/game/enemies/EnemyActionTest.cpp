// The enemy action tasks, each run alone as the enemy's tree in a booted fight: what state they
// end in, which timers they write, and the quirks kept on purpose.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "EnemyTestWorld.h"
#include "engine/camera/CameraController.h"
#include "game/core/FightLevel.h"
#include "game/core/GameController.h"
#include "game/enemies/EnemyAttackCombo.h"
#include "game/enemies/EnemyJumpAction.h"
#include "game/enemies/EnemyNormalSkillAction.h"
#include "game/enemies/EnemyTeleAction.h"
#include "game/fighters/AnimController.h"
#include "game/fighters/CharacterHp.h"
#include "game/fighters/PlayerController.h"

namespace torvik::testing {
namespace {

using S = CharacterState;

// The enemy 6 units right of the player, out of the player's reach.
void Apart(EnemyTestWorld& w, float dx = 6) {
  w.Harness.Player().SetPosition({0, 0, 0});
  w.Foe().SetPosition({dx, 0, 0});
}

// Runs the combo under twelve seeds, since MaxCombo is drawn at random, and compares the strikes
// seen with the number drawn. A draw of 0 still gives one strike, so 0 and 1 look the same from
// outside.
TEST(EnemyActions, ComboStrikesOnceForMaxComboZeroOrOneAndUpToThree) {
  std::set<int> seen;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    EnemyTestWorld w(seed);
    Apart(w);
    auto& foe = w.Foe();
    auto& tree = w.UseTask("EnemyAttackCombo");
    auto* combo = tree.Find<EnemyAttackCombo>();
    foe.characterState = S::AttackCombo;
    // A value the fight clock cannot produce, so the check after the first tick shows that the
    // task itself wrote the time.
    FightLevel::Current->LastTimeEnemyAttack = -1;
    w.Harness.Tick();
    double started = foe.Now();
    EXPECT_EQ(FightLevel::Current->LastTimeEnemyAttack, started) << "the attack clock at the start";
    int maxCombo = combo->MaxCombo;
    seen.insert(maxCombo);
    // Counting starts at 1 because the first strike is already under way after the tick above.
    // Each later strike shows as a change of ComboIndex.
    int strikes = 1, lastIndex = foe.ComboIndex;
    ASSERT_TRUE(w.Harness.RunUntil(
        [&] {
          if (foe.ComboIndex != lastIndex) ++strikes, lastIndex = foe.ComboIndex;
          return foe.characterState != S::AttackCombo;
        },
        6));
    EXPECT_EQ(strikes, std::max(1, maxCombo)) << "MaxCombo " << maxCombo;
    EXPECT_EQ(foe.characterState, S::None);
    EXPECT_NEAR(foe.LastTimeCombo, foe.Now(), 0.05);
    EXPECT_GT(FightLevel::Current->LastTimeEnemyAttack, started) << "and again at the end";
  }
  EXPECT_GE(seen.size(), 3u) << "the seeds should cover most of 0..3";
}

// A hit makes the task fail but does not reset it: MaxCombo and the time left in the strike stay,
// and the task picks them up when the foe returns to AttackCombo.
TEST(EnemyActions, AComboCutShortByAHitResumesItsTimers) {
  EnemyTestWorld w(3);
  Apart(w);
  auto& foe = w.Foe();
  auto& tree = w.UseTask("EnemyAttackCombo");
  auto* combo = tree.Find<EnemyAttackCombo>();
  foe.characterState = S::AttackCombo;
  // A few ticks in, so that the strike has begun and some of its Duration is still left to compare
  // with.
  w.Harness.Tick(5);
  int maxCombo = combo->MaxCombo;
  float left = combo->Duration;
  foe.IsTakeDam = true;
  w.Harness.Tick();
  EXPECT_EQ(tree.LastStatus(), eng::TaskStatus::Failure);
  EXPECT_TRUE(combo->IsRunning);
  foe.IsTakeDam = false;
  foe.characterState = S::AttackCombo;
  w.Harness.Tick();
  EXPECT_EQ(combo->MaxCombo, maxCombo) << "no new draw";
  EXPECT_LT(combo->Duration, left) << "the same strike goes on";
}

TEST(EnemyActions, AStandingIdleLastsATenthToEightTenthsOfASecond) {
  for (std::uint64_t seed = 1; seed <= 5; ++seed) {
    EnemyTestWorld w(seed);
    Apart(w);
    auto& foe = w.Foe();
    // Without this the foe could walk while idling, and the position check at the end would not
    // hold.
    foe.CanMoveOnIdle = false;
    w.UseTask("EnemyIdleAction");
    foe.characterState = S::Idle;
    w.Harness.Tick();
    double start = foe.Now();
    EXPECT_EQ(foe.LastTimeIdle, start);
    eng::Vec3 at = foe.GetTransform().Position();
    ASSERT_TRUE(w.Harness.RunUntil([&] { return foe.characterState != S::Idle; }, 2));
    double lasted = foe.Now() - start;
    EXPECT_GE(lasted, 0.1 - 1e-9);
    // The end is seen only on a tick, so the upper bound allows two ticks of 1/64 s on top of 0.8.
    EXPECT_LE(lasted, 0.8 + 1.0 / 32);
    EXPECT_EQ(foe.characterState, S::None);
    EXPECT_NEAR(foe.GetTransform().Position().x, at.x, 1e-4) << "a standing idle does not walk";
  }
}

// First the foe starts 1 unit away, where it has arrived already and turns Idle at once. Then it
// starts 9 units away again and again, to measure how often it gives up at its first chance.
TEST(EnemyActions, MovingEndsInIdleOnArrivalAndGivesUpHalfTheTimeOtherwise) {
  EnemyTestWorld w(5);
  Apart(w, 1.0f);
  auto& foe = w.Foe();
  w.UseTask("EnemyMoveAction");
  foe.characterState = S::Moving;
  w.Harness.Tick();
  EXPECT_EQ(foe.characterState, S::Idle) << "already in striking position";

  // With even odds, 40 runs should give about 20. The standard deviation is near 3.2, so the
  // bounds of 11 to 31 leave roughly three deviations on either side.
  int gaveUp = 0, runs = 0;
  for (; runs < 40; ++runs) {
    Apart(w, 9);
    foe.characterState = S::Moving;
    w.Harness.Tick();
    // Within 0.5 s it keeps walking; the first chance to give up comes after that.
    w.Harness.RunUntil([&] { return foe.characterState != S::Moving; }, 0.5 + 1.0 / 32);
    if (foe.characterState == S::None) ++gaveUp;
  }
  EXPECT_GT(gaveUp, 10);
  EXPECT_LT(gaveUp, 32);
}

TEST(EnemyActions, AJumpLandsExactlyOnItsMarkAndKeepsItsState) {
  EnemyTestWorld w(2);
  Apart(w, 3);
  auto& foe = w.Foe();
  auto& tree = w.UseTask("EnemyJumpAction");
  auto* jump = tree.Find<EnemyJumpAction>();
  foe.characterState = S::Jump;
  w.Harness.Tick();
  EXPECT_TRUE(foe.IsBlockAttack) << "guarded in the air";
  // The landing point is chosen on the first tick, so it can be read here and compared with where
  // the foe ends up.
  eng::Vec3 mark = jump->NextPosition;
  float camX = GameController::Instance->Camera()->Camera().Position.x;
  // The distance is absolute since the mark may lie on either side of the camera.
  float off = std::fabs(mark.x - camX);
  EXPECT_GE(off, 2.f - 0.05f);
  EXPECT_LE(off, 3.f + 0.05f);
  w.Harness.Tick(5);
  // Moves the foe off its path in mid-air. The exact comparisons below then hold only if the
  // landing places it on the mark instead of adding up steps.
  foe.GetTransform().SetPosition(foe.GetTransform().Position() + eng::Vec3{0.7f, 0, 0});  // a push
  ASSERT_TRUE(w.Harness.RunUntil([&] { return tree.LastStatus() == eng::TaskStatus::Success; }, 1));
  EXPECT_EQ(foe.GetTransform().Position().x, mark.x);
  EXPECT_EQ(foe.GetTransform().Position().y, mark.y);
  EXPECT_FALSE(foe.IsBlockAttack);
  EXPECT_EQ(foe.characterState, S::Jump) << "the next decision overwrites it";
  EXPECT_NEAR(foe.LastTimeJump, foe.Now(), 0.02);
}

// Works like the jump test: the mark is read after the first tick, measured from the camera, and
// must be met exactly on success. The state stays Tele, as the task does not reset it.
TEST(EnemyActions, ATeleportLandsFourToFiveUnitsBesideTheCamera) {
  EnemyTestWorld w(4);
  Apart(w, 3);
  auto& foe = w.Foe();
  auto& tree = w.UseTask("EnemyTeleAction");
  auto* tele = tree.Find<EnemyTeleAction>();
  foe.characterState = S::Tele;
  w.Harness.Tick();
  eng::Vec3 mark = tele->NextPosition;
  float camX = GameController::Instance->Camera()->Camera().Position.x;
  EXPECT_GE(std::fabs(mark.x - camX), 4.f - 0.05f);
  EXPECT_LE(std::fabs(mark.x - camX), 5.f + 0.05f);
  ASSERT_TRUE(w.Harness.RunUntil([&] { return tree.LastStatus() == eng::TaskStatus::Success; }, 3));
  EXPECT_EQ(foe.GetTransform().Position().x, mark.x);
  EXPECT_EQ(foe.characterState, S::Tele);
  EXPECT_NEAR(foe.LastTimeTele, foe.Now(), 0.02);
}

// Shows that ki does not limit a volley once it has started: with 10 ki the foe still fires the
// full number drawn in NumOfShoot, and the bar ends empty.
TEST(EnemyActions, AVolleyFiresInFullOnTooLittleKiAndEndsInIdle) {
  EnemyTestWorld w(6);
  Apart(w, 4);
  auto& foe = w.Foe();
  struct Shot {
    eng::Vec3 Start;
    float Dam;
    bool IsFacingLeft;
  };
  std::vector<Shot> shots;
  // The hook is static while the lambda refers to foe and shots in this test, so it is set back to
  // null once the volley is over.
  EnemyNormalSkillAction::OnFireBullet = [&](BaseEnemy& who, eng::Vec3 start, float dam,
                                             bool left) {
    EXPECT_EQ(&who, &foe);
    shots.push_back({start, dam, left});
  };
  auto& tree = w.UseTask("EnemyNormalSkillAction");
  foe.CharacterHp->CurKi = 10;
  foe.characterState = S::NormalSkill;
  FightLevel::Current->LastTimeEnemyAttack = -1;
  w.Harness.Tick();
  const auto* action = tree.Find<EnemyNormalSkillAction>();
  const int volley = action->NumOfShoot;
  const double started = foe.Now();
  EXPECT_EQ(foe.LastTimeNormalSkill, started);
  EXPECT_EQ(FightLevel::Current->LastTimeEnemyAttack, started);
  // The wind-up: the glow in the hand first, the first blast only after it.
  ASSERT_TRUE(w.Harness.RunUntil([&] { return !shots.empty(); }, 2));
  // WindUp is the delay from the start of the action to the first blast; 0.05 s allows about three
  // ticks of lateness.
  EXPECT_NEAR(foe.Now() - started, action->WindUp, 0.05);
  ASSERT_TRUE(w.Harness.RunUntil([&] { return foe.characterState != S::NormalSkill; }, 6));
  EnemyNormalSkillAction::OnFireBullet = nullptr;
  EXPECT_EQ(foe.characterState, S::Idle);
  ASSERT_GE(volley, 1);
  ASSERT_LE(volley, 3);
  // Must match exactly, for a volley cut short by the lack of ki would show up here as a smaller
  // count.
  ASSERT_EQ(static_cast<int>(shots.size()), volley);
  for (const Shot& s : shots) {
    EXPECT_EQ(s.Dam, 5);
    EXPECT_TRUE(s.IsFacingLeft) << "the player stands to its left";
    EXPECT_NEAR(s.Start.y - foe.GetTransform().Position().y, 1.013f, 1e-4);
  }
  EXPECT_LE(foe.CharacterHp->CurKi, 0.f + 1e-4) << "the ki bar only empties";
}

TEST(EnemyActions, ABlowDuringTheWindUpBreaksTheVolleyOff) {
  EnemyTestWorld w(6);
  Apart(w, 4);
  auto& foe = w.Foe();
  int shots = 0;
  EnemyNormalSkillAction::OnFireBullet = [&](BaseEnemy&, eng::Vec3, float, bool) { ++shots; };
  auto& tree = w.UseTask("EnemyNormalSkillAction");
  foe.CharacterHp->CurKi = 100;
  foe.characterState = S::NormalSkill;
  w.Harness.Tick();
  const float windUp = tree.Find<EnemyNormalSkillAction>()->WindUp;
  // Makes sure that half the wind-up is at least 0.1 s, about six ticks, so the blow lands clearly
  // between the start and the first blast.
  ASSERT_GT(windUp, 0.2f);
  w.Harness.RunSeconds(windUp / 2);
  foe.IsTakeDam = true;  // a blow landed on the shooter
  // Together with the half before the blow this makes one and a half wind-ups, long enough for a
  // blast to appear if the volley had gone on.
  w.Harness.RunSeconds(windUp);
  EnemyNormalSkillAction::OnFireBullet = nullptr;
  EXPECT_EQ(shots, 0);
  EXPECT_NEAR(foe.CharacterHp->CurKi, 100.f, 1e-4) << "no blast, no ki spent";
}

TEST(EnemyActions, ChargingAddsAFifthOfKiATickForItsDuration) {
  EnemyTestWorld w(7);
  Apart(w);
  auto& foe = w.Foe();
  w.UseTask("EnemyUpKiAction");
  // Far above the 25.6 ki expected below, so the ceiling cannot cut the gain short.
  foe.CharacterHp->MaxKi = 1000;
  foe.CharacterHp->CurKi = 0;
  foe.characterState = S::KiUp;
  int ticks = 0;
  ASSERT_TRUE(w.Harness.RunUntil([&] { return ++ticks, foe.characterState != S::KiUp; }, 4));
  EXPECT_EQ(foe.characterState, S::None);
  // 2 s at 64 ticks a second, 0.2 a tick.
  EXPECT_NEAR(foe.CharacterHp->CurKi, 128 * 0.2f, 0.5f);
  EXPECT_FALSE(foe.IsSuperActiving);
}

// From 30 units away the walk cannot end by arrival, which leaves the time limit as the reason for
// stopping. The wait of 4 s is longer than the 3 s under test, so an overrun shows as a wrong
// duration and not just as a timeout.
TEST(EnemyActions, WalkingToThePlayerStopsWithinThreeSeconds) {
  EnemyTestWorld w(8);
  Apart(w, 30);  // too far to arrive in time
  auto& foe = w.Foe();
  w.UseTask("MoveToPlayer");
  foe.characterState = S::MoveToTarget;
  w.Harness.Tick();
  double start = foe.Now();
  ASSERT_TRUE(w.Harness.RunUntil([&] { return foe.characterState != S::MoveToTarget; }, 4));
  EXPECT_NEAR(foe.Now() - start, 3.0, 0.05);
  EXPECT_LT(foe.GetTransform().Position().x, 30.f) << "it walked towards the player";
}

// CheckTarget fails while the target lives, keeps running while it is down, and fails again once
// it is up. The three steps run on one tree, so the return from Running is tested too.
TEST(EnemyActions, AnEnemyWhoseTargetIsDownStandsUntilItRises) {
  EnemyTestWorld w(9);
  Apart(w, 3);
  auto& foe = w.Foe();
  auto& tree = w.UseTask("CheckTarget");
  w.Harness.Tick();
  EXPECT_EQ(tree.LastStatus(), eng::TaskStatus::Failure) << "target alive";
  foe.Target->IsDead = true;
  w.Harness.Tick(30);
  EXPECT_EQ(tree.LastStatus(), eng::TaskStatus::Running);
  EXPECT_NEAR(foe.GetTransform().Position().x, 3.f, 1e-3) << "it stands, it does not walk";
  foe.Target->IsDead = false;
  w.Harness.Tick();
  EXPECT_EQ(tree.LastStatus(), eng::TaskStatus::Failure);
}

}  // namespace
}  // namespace torvik::testing
