// The big bosses through the whole booted game, on their own levels (7 Monkey, 14 Pudra, 20 Kradd,
// 27 Skith): untouchable through the opening, the pushes of blows, Pudra's teleport, the death
// that takes the other enemies with it and wins the level once (also for a player who is down),
// the lobbed boulder, the Skith claw, the Pudra lightning, and Kradd leaving the enemy list.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../GameHarness.h"
#include "engine/camera/CameraController.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "game/boot/GameAssets.h"
#include "game/bosses/BaseBigBoss.h"
#include "game/bosses/BaseBigBossBullet.h"
#include "game/bosses/BossFeatures.h"
#include "game/bosses/BossHp.h"
#include "game/bosses/BossSkith.h"
#include "game/bosses/BossTemplates.h"
#include "game/bosses/EnemyBigBoss.h"
#include "game/core/EnemyInfor.h"
#include "game/core/GameController.h"
#include "game/core/GamePool.h"
#include "game/fighters/CharacterHp.h"
#include "game/fighters/Enemy.h"
#include "game/fighters/PlayerController.h"
#include "game/levels/LevelManager.h"

namespace torvik::testing {
namespace {

constexpr int kMonkeyLevel = 7, kPudraLevel = 14, kKraddLevel = 20, kSkithLevel = 27;

class BossFight {
 public:
  explicit BossFight(int level, std::uint64_t seed = 1, int viewWidth = 1280)
      : h(Options(level, viewWidth), seed) {
    lm().Seams.OnLevelCompleted = [this] { ++wins; };
    h.World().Controller->GameMode = GameMode::StoryMode;
    h.World().Controller->StartGame();
  }
  static GameBootOptions Options(int level, int viewWidth) {
    GameBootOptions o;
    o.ViewportWidth = viewWidth;
    o.StoryLevel = level;
    o.StartFight = false;
    o.Fighter = 1;
    return o;
  }
  LevelManager& lm() { return *h.World().Story; }
  BaseBigBoss& Boss() {
    EXPECT_FALSE(BossFeatures::Instance->Spawned().empty());
    return *BossFeatures::Instance->Spawned().front();
  }
  // Through the opening: the boss can be hurt from here on.
  void Start() {
    ASSERT_TRUE(h.RunUntil([this] { return Boss().IsStarted; }, 8));
  }
  float PlayerHp() { return h.Player().CharacterHp->CurHp; }
  // An ordinary enemy standing on the boss's strip.
  Enemy& AddEnemy(eng::Vec3 at) {
    eng::GameObject* o = GamePool::ObjPool->Spawn(*lm().EnemyPrefabs[0], at);
    Enemy& e = *o->GetComponent<Enemy>();
    lm().InitEnemies(e, at, EnemyInfor{}, -1);
    lm().Enemies.push_back(&e);
    return e;
  }
  void Hit(BaseBigBoss& boss, float dam, bool isKnock = false,
           DamSource source = DamSource::NormalDam) {
    boss.TakeDam(dam, isKnock, h.Player().GetTransform().Position(), &h.Player(), source);
  }

  GameHarness h;
  int wins = 0;
};

TEST(BigBoss, EveryBossLevelSpawnsItsBossBeyondTheCameraWithItsWarning) {
  const int levels[] = {kMonkeyLevel, kPudraLevel, kKraddLevel, kSkithLevel};
  for (int type = 0; type < 4; ++type) {
    BossFight f(levels[type]);
    BaseBigBoss& b = f.Boss();
    EXPECT_EQ(static_cast<int>(b.Type), type);
    EXPECT_EQ(f.lm().BigBosses.size(), 1u);
    EXPECT_EQ(f.lm().BigBosses.front(), &b);
    EXPECT_GT(b.GetTransform().Position().x, f.h.World().Camera->Camera().Position.x + 5);
    EXPECT_EQ(b.CharacterType, CharacterType::BigBoss);
    EXPECT_FLOAT_EQ(b.BossHp->CurHp, b.BossHp->MaxHp);
  }
}

TEST(BigBoss, TakesNoDamageBeforeItHasStartedButCountsTheHits) {
  BossFight f(kMonkeyLevel);
  BaseBigBoss& b = f.Boss();
  const float full = b.BossHp->CurHp;
  float seen = 0;
  b.OnHit = [&](float d) { seen += d; };
  f.Hit(b, 50, true);
  f.Hit(b, 50);
  EXPECT_FLOAT_EQ(b.BossHp->CurHp, full);
  EXPECT_FALSE(b.isTakeDam);
  EXPECT_EQ(b.NumOfHit, 2);
  EXPECT_FLOAT_EQ(seen, 100);
  EXPECT_NEAR(b.Rigid->Velocity().x, 0, 1e-3);  // no push either
  f.Start();
  f.Hit(b, 50);
  EXPECT_FLOAT_EQ(b.BossHp->CurHp, full - 50);
  EXPECT_TRUE(b.isTakeDam);
}

TEST(BigBoss, BlowsPushItByTheirKind) {
  struct Case {
    bool IsKnock;
    DamSource Source;
    float StartSpeed;
    float Expected;  // horizontal speed right after the blow, attacker on its right
  };
  const Case cases[] = {
      {true, DamSource::NormalDam, 0, -BaseBigBoss::KnockdownPush},
      {false, DamSource::UltimateDam, 5, 0},  // an ultimate tick stops it
      {false, DamSource::NormalDam, 5, 5},    // a combo blow leaves it moving
  };
  BossFight f(kMonkeyLevel);
  BaseBigBoss& b = f.Boss();
  f.Start();
  for (const Case& c : cases) {
    b.Rigid->SetVelocity({c.StartSpeed, 0});
    const eng::Vec3 from = b.GetTransform().Position() + eng::Vec3{2, 0, 0};
    b.TakeDam(1, c.IsKnock, from, static_cast<eng::Transform*>(nullptr), c.Source);
    EXPECT_NEAR(b.Rigid->Velocity().x, c.Expected, 1e-3) << c.IsKnock;
  }
}

TEST(BigBoss, PudraSlidesFromCombosEvenBeforeItStarts) {
  BossFight f(kPudraLevel);
  BaseBigBoss& b = f.Boss();
  ASSERT_FALSE(b.IsStarted);
  const eng::Vec3 left = b.GetTransform().Position() - eng::Vec3{1, 0, 0};
  b.TakeDam(1, false, left, &f.h.Player(), DamSource::NormalDam);
  EXPECT_NEAR(b.Rigid->Velocity().x, 3, 1e-3);
  b.TakeDam(1, true, left, &f.h.Player(), DamSource::NormalDam);
  EXPECT_NEAR(b.Rigid->Velocity().x, 6, 1e-3);
}

TEST(BigBoss, PudraTeleportsOnTheRunAfterItsThirdHit) {
  BossFight f(kPudraLevel);
  BaseBigBoss& b = f.Boss();
  f.Start();
  f.h.Player().GetTransform().SetPosition(b.GetTransform().Position() - eng::Vec3{6, 0, 0});
  const eng::Vec3 before = b.GetTransform().Position();
  for (int i = 0; i < 3; ++i) f.Hit(b, 1);
  // Not on the hit itself: the tree moves it when its teleport task runs next.
  EXPECT_EQ(b.NumOfHit, 3);
  EXPECT_EQ(b.GetTransform().Position().x, before.x);
  ASSERT_TRUE(f.h.RunUntil([&] { return b.NumOfHit == 0; }, 10));
  const eng::Vec3 after = b.GetTransform().Position();
  EXPECT_GT(std::fabs(after.x - before.x) + std::fabs(after.y - before.y), 0.01f);
}

TEST(BigBoss, PudraNeverTeleportsBeyondTheArenaWalls) {
  // A narrow screen lets the camera go nearer the wall, and the teleport reaches 5 past it.
  BossFight f(kPudraLevel, 1, 720);
  BaseBigBoss& b = f.Boss();
  f.Start();
  // The camera follows the player to the right wall, where half the draws land beyond it.
  f.h.Player().GetTransform().SetPosition({f.lm().RightBound - 0.5f, 0, 0});
  f.h.RunSeconds(1);
  for (int i = 0; i < 12; ++i) {
    for (int k = 0; k < 3; ++k) f.Hit(b, 1);
    ASSERT_TRUE(f.h.RunUntil([&] { return b.NumOfHit == 0; }, 10));
    const float x = b.GetTransform().Position().x;
    EXPECT_GE(x, f.lm().LeftBound + 1 - 1e-4f);
    EXPECT_LE(x, f.lm().RightBound - 1 + 1e-4f);
    b.BossHp->CurHp = b.BossHp->MaxHp;
  }
}

TEST(BigBoss, ItsDeathKillsEveryEnemyLeftAndWinsTheLevelOnce) {
  BossFight f(kMonkeyLevel);
  BaseBigBoss& b = f.Boss();
  f.Start();
  Enemy& plain = f.AddEnemy({-3, 0, 0});
  Enemy& beamed = f.AddEnemy({-4, 0.5f, 0});
  // A beam tick cannot kill on its own; the boss's death must take this one too.
  beamed.TakeDam(1, false, {0, 0, 0}, static_cast<eng::Transform*>(nullptr),
                 DamSource::UltimateDam);
  f.Hit(b, b.BossHp->MaxHp + 10);
  EXPECT_TRUE(b.IsDead);
  // More blows on an exploding boss: still one death.
  f.Hit(b, 10);
  b.SetDie();
  EXPECT_EQ(b.DeathSequences(), 1);
  f.h.RunSeconds(0.5);
  EXPECT_FALSE(plain.IsDead);  // the explosion comes first
  EXPECT_EQ(f.wins, 0);
  f.h.RunSeconds(0.6);
  EXPECT_TRUE(plain.IsDead);
  EXPECT_TRUE(beamed.IsDead);
  EXPECT_TRUE(f.lm().BigBosses.empty());
  EXPECT_EQ(f.wins, 1);
  f.h.RunSeconds(3);
  EXPECT_EQ(f.wins, 1);
  EXPECT_TRUE(f.lm().IsCompleted());
}

TEST(BigBoss, APlayerDownWhenTheBossDiesWinsOnceBackOnHisFeet) {
  BossFight f(kSkithLevel);
  BaseBigBoss& b = f.Boss();
  f.Start();
  GameController::GameState = GameState::Gameover;
  f.Hit(b, b.BossHp->MaxHp + 10);
  EXPECT_TRUE(b.IsDead);
  f.h.RunSeconds(3);
  EXPECT_EQ(f.wins, 0);
  f.h.World().Controller->RevivePlayer();
  f.h.RunSeconds(0.2);
  EXPECT_EQ(f.wins, 1);
  f.h.RunSeconds(2);
  EXPECT_EQ(f.wins, 1);
}

TEST(BigBoss, KraddStandsAmongTheEnemiesAndLeavesThemOnDeath) {
  BossFight f(kKraddLevel);
  BaseBigBoss& b = f.Boss();
  auto has = [&] {
    for (BaseCharacter* c : f.lm().Enemies)
      if (c == &b) return true;
    return false;
  };
  EXPECT_TRUE(has());
  f.Start();
  f.Hit(b, b.BossHp->MaxHp + 1);
  f.h.RunSeconds(1.2);
  EXPECT_FALSE(has());
  EXPECT_TRUE(f.lm().Enemies.empty());
  EXPECT_EQ(f.wins, 1);
}

TEST(BigBoss, AReplayedLevelBringsAFreshBossFromThePool) {
  BossFight f(kSkithLevel);
  BaseBigBoss& first = f.Boss();
  f.Start();
  f.Hit(first, first.BossHp->MaxHp + 1);
  f.h.RunSeconds(1.2);
  ASSERT_EQ(f.wins, 1);
  f.h.World().Controller->StopGame();
  f.h.World().Controller->StartGame();
  BaseBigBoss& again = f.Boss();
  EXPECT_FALSE(again.IsDead);
  EXPECT_FALSE(again.IsStarted);
  EXPECT_EQ(again.NumOfHit, 0);
  EXPECT_FLOAT_EQ(again.BossHp->CurHp, again.BossHp->MaxHp);
  EXPECT_EQ(f.lm().BigBosses.size(), 1u);
  f.Start();
  f.Hit(again, again.BossHp->MaxHp + 1);
  f.h.RunSeconds(1.2);
  EXPECT_EQ(f.wins, 2);
}

TEST(BigBoss, AnEnemyActingAsABigBossTakesTheOthersWithItAndWins) {
  BossFight f(kMonkeyLevel);
  Enemy& chief = f.AddEnemy({-2, 0, 0});
  Enemy& other = f.AddEnemy({-4, 0, 0});
  chief.GetGameObject().AddComponent<BossSkith>();
  chief.GetGameObject().AddComponent<EnemyBigBoss>();
  f.h.Tick(2);
  EXPECT_EQ(chief.Target, &f.h.Player());
  chief.ForceDead();
  EXPECT_TRUE(other.IsDead);
  EXPECT_EQ(f.wins, 1);
}

// The boulder of the volley, fired by hand at a player standing `offset` from where it marks.
struct Lob {
  explicit Lob(BossFight& f) : f(f) {
    BaseBigBoss& b = f.Boss();
    const eng::Vec3 from = f.h.Player().GetTransform().Position() + eng::Vec3{3, 3, 0};
    eng::GameObject* o = GamePool::BulletPool->Spawn(*b.BulletPrefab, from);
    bullet = o->GetComponent<BaseBigBossBullet>();
    ref = GamePool::BulletPool->RefOf(o);
    bullet->Owner = &b.GetTransform();
    bullet->Init(from);
  }
  BossFight& f;
  BaseBigBossBullet* bullet = nullptr;
  eng::PooledRef ref;
};

TEST(BigBossBullet, FliesAtTheMarkAndHurtsThePlayerStandingThere) {
  BossFight f(kMonkeyLevel);
  f.h.Player().GetTransform().SetPosition({-2, 0, 0});
  const float hp = f.PlayerHp();
  Lob lob(f);
  const eng::Vec3 mark = lob.bullet->TargetPosition();
  EXPECT_NEAR(mark.x, -2, 1e-4);
  ASSERT_TRUE(f.h.RunUntil([&] { return !lob.ref.IsAlive(); }, 5));
  EXPECT_FLOAT_EQ(f.PlayerHp(), hp - lob.bullet->Dam);
}

TEST(BigBossBullet, APlayerWhoWalksAwayIsNotHitAndItBurstsOnTheMark) {
  BossFight f(kMonkeyLevel);
  f.h.Player().GetTransform().SetPosition({-2, 0, 0});
  const float hp = f.PlayerHp();
  Lob lob(f);
  f.h.Player().GetTransform().SetPosition({-7, 0, 0});
  eng::Vec3 last;
  ASSERT_TRUE(f.h.RunUntil(
      [&] {
        if (eng::GameObject* o = lob.ref.Get()) last = o->GetTransform().Position();
        return !lob.ref.IsAlive();
      },
      5));
  EXPECT_FLOAT_EQ(f.PlayerHp(), hp);
  // It aims half a unit over the mark and bursts 0.3 over it: a little past it along its path.
  EXPECT_NEAR(last.x, -2, 0.35f);
  EXPECT_NEAR(last.y, lob.bullet->minY, 0.1f);
}

TEST(BigBossAttack, TheSkithClawLiftsAStillPlayerAndRakesHimFiveTimes) {
  BossFight f(kSkithLevel);
  f.Start();
  f.h.Player().GetTransform().SetPosition(f.Boss().GetTransform().Position() - eng::Vec3{3, 0, 0});
  std::vector<double> at;
  float last = f.PlayerHp();
  f.h.RunUntil(
      [&] {
        const float hp = f.PlayerHp();
        // The level's falling fire and fire orbs burn too, harder: only the claw rakes by 4.
        if (hp < last - 0.01f && std::abs(last - hp - 4) < 1e-3)
          at.push_back(f.h.Scene().Time().Time());
        last = hp;
        return at.size() >= 6;
      },
      6);
  ASSERT_EQ(at.size(), 5u);
  for (std::size_t i = 1; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], 0.3, 0.03);
}

TEST(BigBossAttack, PudraLightningTurnsAPlayerOnTheMarkIntoCandy) {
  BossFight f(kPudraLevel);
  f.Start();
  f.h.Player().GetTransform().SetPosition(f.Boss().GetTransform().Position() - eng::Vec3{4, 0, 0});
  const float hp = f.PlayerHp();
  ASSERT_TRUE(f.h.RunUntil([&] { return f.h.Player().IsCandy; }, 6));
  EXPECT_FLOAT_EQ(f.PlayerHp(), hp - 20);
}

}  // namespace
}  // namespace torvik::testing

namespace torvik::testing {
namespace {

// The campaign's big-boss levels played by the bot from the level's start: the warning, the
// walk-in, the fight and one win, within five minutes of play.
class BigBossLevel : public ::testing::TestWithParam<int> {};

TEST_P(BigBossLevel, TheBotBeatsTheBossAndWinsOnce) {
  GameBootOptions o;
  o.StoryLevel = GetParam();
  GameHarness h(o, 1);
  int wins = 0;
  h.World().Story->Seams.OnLevelCompleted = [&] { ++wins; };
  h.EnableBot();
  ASSERT_TRUE(h.RunUntil([&] { return h.World().Story->IsCompleted(); }, 300));
  EXPECT_TRUE(BossFeatures::Instance->Spawned().front()->IsDead);
  EXPECT_FALSE(h.Player().IsDead);
  h.RunSeconds(1);
  EXPECT_EQ(wins, 1);
}

INSTANTIATE_TEST_SUITE_P(Campaign, BigBossLevel,
                         ::testing::Values(kMonkeyLevel, kPudraLevel, kKraddLevel, kSkithLevel));

}  // namespace
}  // namespace torvik::testing
