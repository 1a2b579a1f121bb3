// Faults found in play and mended, each pinned down through the whole booted game: no win and
// no blows for a dead player, no revive on the big-ball level, the player on the strip from the
// first frame, no charge coming back without a press, the ki blast's 10, no ticks on the dead,
// and the strong attack's pull read from the fighter actually fighting.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "LevelFight.h"
#include "engine/camera/CameraController.h"
#include "engine/pool/ObjectPool.h"
#include "game/core/GameConfig.h"
#include "game/core/GameController.h"
#include "game/core/GamePool.h"
#include "game/core/GameReferences.h"
#include "game/fighters/AnimController.h"
#include "game/fighters/CharacterHp.h"
#include "game/fighters/Enemy.h"
#include "game/fighters/PlayerController.h"
#include "game/hazards/BigFireBall.h"
#include "game/levels/LevelManager.h"
#include "game/skills/BaseSkill.h"

namespace torvik::testing {
namespace {

// A story level made by hand: the big ball, or one enemy that comes at once.
class StoryFight : public LevelFight {
 public:
  explicit StoryFight(bool isBigBall, int fighter = 1) : LevelFight(Level(isBigBall), 1, fighter) {
    Start();
  }
  static LevelInfor Level(bool isBigBall) {
    LevelInfor l;
    l.IsBigBall = isBigBall;
    if (!isBigBall) {
      EnemyInfor e;
      e.Delay = 0;
      l.Waves.push_back(WaveInfor{true, {e}});
    }
    return l;
  }
  void KillPlayer() {
    h.Player().TakeDam(100000, true, {0, 0, 0}, &h.Scene().CreateObject("Lethal")->GetTransform(),
                       DamSource::NormalDam);
  }
};

TEST(FightMends, ABigBallBurstingAfterThePlayerDiedNeverWinsTheLevel) {
  StoryFight f(true);
  ASSERT_TRUE(
      f.h.RunUntil([] { return BigFireBall::Instance && BigFireBall::Instance->isLife; }, 5));
  f.h.Player().GetTransform().SetPosition(
      {BigFireBall::Instance->GetTransform().Position().x - 20, 0, 0});
  BigFireBall::Instance->TakeDamage(1, false);
  f.KillPlayer();
  ASSERT_TRUE(f.h.Player().IsDead);
  // The burst comes 1 s later, while the game-over check is still pending.
  f.h.RunSeconds(BigFireBall::DestroyDelay + 0.5);
  EXPECT_EQ(GameController::GameState, GameState::Playing);
  EXPECT_FALSE(f.lm().IsCompleted());
  f.h.RunSeconds(6);
  EXPECT_FALSE(f.lm().IsCompleted());
  // And no revive: the big-ball level offers none, so the loss is final.
  EXPECT_TRUE(f.lm().IsGameOver());
  EXPECT_TRUE(f.h.Player().IsDead);
}

TEST(FightMends, AnEmptyStripWinsOnlyForAPlayerStillStanding) {
  StoryFight f(false);
  ASSERT_TRUE(f.h.RunUntil([&] { return !f.lm().Spawned().empty(); }, 2));
  f.KillPlayer();
  f.lm().Spawned().front()->ForceDead();
  f.h.RunSeconds(2.5);
  EXPECT_FALSE(f.lm().IsCompleted());
  f.lm().ShowLevelComplete();
  EXPECT_FALSE(f.lm().IsCompleted());
  // Off the big-ball level the stand-in revives the player, and then the level is won.
  ASSERT_TRUE(f.h.RunUntil([&] { return f.lm().IsCompleted(); }, 8));
  EXPECT_FALSE(f.h.Player().IsDead);
}

TEST(FightMends, ADeadFightersDelayedBlowLandsNothing) {
  GameHarness h(GameHarness::Strip(1, 0));  // the kid: its big move is a blow 0.8 s after the press
  h.FaceFirstEnemy(1.5f);
  auto& p = h.Player();
  auto& e = h.EnemyAt(0);
  e.CharacterHp->MaxHp = e.CharacterHp->CurHp = 1000;
  p.CharacterHp->AddKi(100);
  h.Press("Ultimate");
  h.RunSeconds(0.3);
  ASSERT_EQ(p.characterState, CharacterState::Ulitimate);
  p.TakeDam(100000, true, {0, 0, 0}, &h.Scene().CreateObject("Lethal")->GetTransform(),
            DamSource::NormalDam);
  ASSERT_TRUE(p.IsDead);
  h.RunSeconds(1);
  EXPECT_FLOAT_EQ(e.CharacterHp->CurHp, 1000);
}

TEST(FightMends, ThePlayerStandsOnTheStripFromTheFirstFrame) {
  GameHarness h(GameHarness::Strip(1));
  const float y = h.Player().GetTransform().Position().y;
  EXPECT_GE(y, GameConfig::Instance->BottomY);
  EXPECT_LE(y, GameConfig::Instance->TopY);
}

TEST(FightMends, AChargeAHitBrokeOffDoesNotComeBackWhileGongStaysHeld) {
  GameHarness h(GameHarness::Strip(1));
  h.FaceFirstEnemy(6);
  auto& p = h.Player();
  h.Hold("Gong");
  const float charge = p.AnimController->GetAnimLeng(p.anim.charge);
  h.RunSeconds(charge + 0.3);
  ASSERT_TRUE(h.World().Camera->IsConstantShaking());
  p.TakeDam(1, false, {1, 0, 0}, &h.EnemyAt(0), DamSource::NormalDam);
  h.Tick();
  EXPECT_FALSE(p.IsSuperActiving);
  const float ki = p.CharacterHp->CurKi;
  h.RunSeconds(1.5);  // the hit reaction is long over, Gong still held
  EXPECT_FALSE(h.World().Camera->IsConstantShaking());
  EXPECT_FLOAT_EQ(p.CharacterHp->CurKi, ki);
  // A fresh press charges again.
  h.Release("Gong");
  h.Tick(2);
  h.Hold("Gong");
  h.RunSeconds(charge + 0.5);
  EXPECT_TRUE(h.World().Camera->IsConstantShaking());
  EXPECT_GT(p.CharacterHp->CurKi, ki);
}

TEST(FightMends, TheKiBlastDealsTenWhateverTheFightersCatalogueSays) {
  GameHarness h(GameHarness::Strip(1, 0));  // fighter 0's catalogue entry says 5
  h.FaceFirstEnemy(3);
  auto& e = h.EnemyAt(0);
  e.CharacterHp->MaxHp = e.CharacterHp->CurHp = 1000;
  h.Player().CharacterHp->AddKi(100);
  h.Press("NormalSkill");
  ASSERT_TRUE(h.RunUntil([&] { return e.CharacterHp->CurHp < 1000; }, 2));
  EXPECT_FLOAT_EQ(e.CharacterHp->CurHp, 990);
}

TEST(FightMends, AnEnergyWaveTakesNoFurtherTicksOnAFighterAlreadyDead) {
  for (const bool isDead : {false, true}) {
    GameHarness h(GameHarness::Strip(1));
    h.FaceFirstEnemy(2);
    auto& e = h.EnemyAt(0);
    e.CharacterHp->MaxHp = e.CharacterHp->CurHp = 1000;
    e.IsDead = isDead;
    const eng::ObjectTemplate* t = GameReferences::Instance->FindSkill("SurjaBlue");
    ASSERT_NE(t, nullptr);
    eng::GameObject* o = GamePool::ObjPool->Spawn(*t, {0.5f, 1, 0});
    auto* skill = o->GetComponent<BaseSkill>();
    skill->TargetMask = h.World().Controller->enemyLayerMask;
    skill->StartSkill(nullptr);
    h.RunSeconds(0.6);
    if (isDead)
      EXPECT_FLOAT_EQ(e.CharacterHp->CurHp, 1000);
    else
      EXPECT_LT(e.CharacterHp->CurHp, 1000);
  }
}

TEST(FightMends, TheStrongAttackFacingLeftPullsForAFighterOtherThanTheKidWhateverTheProfile) {
  GameHarness h(GameHarness::Strip(1, 1));  // the profile keeps fighter 0; fighter 1 is fighting
  ASSERT_EQ(h.World().Controller->FightingIndex(), 1);
  h.Tick();
  auto& p = h.Player();
  auto& e = h.EnemyAt(0);
  e.CharacterHp->MaxHp = e.CharacterHp->CurHp = 1000;
  p.SetPosition({0, 0, 0});
  p.SetFacingLeft();
  e.SetPosition({-2, 0, 0});
  h.Tick();
  h.Hold("Gong");
  h.Tick(2);
  h.Press("Attack");
  h.Tick(1);
  ASSERT_EQ(p.characterState, CharacterState::StrongAttack);
  h.RunSeconds(0.22);
  EXPECT_NEAR(e.GetTransform().Position().x, -0.5f, 0.15f);
}

// A fighter held as ice or candy shows a blow only as a flash. A knock-down blow landing then
// used to leave it marked as lying for good once it was itself again: it went on acting, but
// blows, beams and bullets passed through it and the bot counted it as down (on level 21 a player
// frozen by an ice barrel and caught by a beam's last tick could not be touched for 97 s).
struct HeldKnockCase {
  const char* Name;
  bool IsPlayerHit;
  bool IsCandy;
  bool IsTeleportStrike;
};

class HeldFighterKnockdown : public ::testing::TestWithParam<HeldKnockCase> {};

void KnockDownWhileHeld(GameHarness& h, BaseEnemy& victim, BaseEnemy& attacker,
                        const HeldKnockCase& c) {
  victim.CharacterHp->MaxHp = victim.CharacterHp->CurHp = 1000;
  attacker.CharacterHp->MaxHp = attacker.CharacterHp->CurHp = 1000;
  (c.IsCandy ? victim.IsCandy : victim.IsFreeze) = true;
  h.Tick(2);
  if (c.IsTeleportStrike) {
    // What the teleport strike sets on its victim before its blow.
    victim.BreakKnockout = true;
    victim.IsKnowdown2 = true;
  }
  victim.TakeDam(10, true, attacker.GetTransform().Position(), &attacker, DamSource::NormalDam);
  ASSERT_TRUE(h.RunUntil([&] { return !victim.IsFreeze && !victim.IsCandy; }, 6));
  h.RunSeconds(2);
  EXPECT_FALSE(victim.IsKnowdown);
  EXPECT_FALSE(victim.IsKnowdown2);
  const float before = victim.CharacterHp->CurHp;
  victim.TakeDam(10, false, attacker.GetTransform().Position(), &attacker, DamSource::NormalDam);
  h.Tick();
  EXPECT_LT(victim.CharacterHp->CurHp, before) << "a blow lands again";
}

TEST_P(HeldFighterKnockdown, LeavesNoKnockdownBehind) {
  const HeldKnockCase c = GetParam();
  if (c.IsPlayerHit) {
    // The strip's enemy stands still, so no blow of its own knocks the player down meanwhile.
    GameHarness h(GameHarness::Strip(1));
    h.FaceFirstEnemy(1.f);
    KnockDownWhileHeld(h, h.Player(), h.EnemyAt(0), c);
  } else {
    // A story enemy, whose tree has the ice and the candy; the idle player lands nothing on it.
    StoryFight f(false);
    ASSERT_TRUE(f.h.RunUntil([&] { return !f.lm().Spawned().empty(); }, 2));
    KnockDownWhileHeld(f.h, *f.lm().Spawned().front(), f.h.Player(), c);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeldFighterKnockdown,
    ::testing::Values(HeldKnockCase{"FrozenPlayer", true, false, false},
                      HeldKnockCase{"CandyPlayer", true, true, false},
                      HeldKnockCase{"FrozenPlayerTeleportStrike", true, false, true},
                      HeldKnockCase{"FrozenEnemy", false, false, false},
                      HeldKnockCase{"CandyEnemy", false, true, false},
                      HeldKnockCase{"FrozenEnemyTeleportStrike", false, false, true}),
    [](const auto& i) { return std::string(i.param.Name); });

}  // namespace
}  // namespace torvik::testing
