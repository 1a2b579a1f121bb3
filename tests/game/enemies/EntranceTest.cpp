// Enemies placed by the map: groups sitting until approached, hurt or frozen; pairs walking in
// from both edges; and the freeze and candy states that hold any fighter, the player's included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "../LevelFight.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameConfig.h"
#include "game/core/GameController.h"
#include "game/enemies/SitInMapAction.h"
#include "game/fighters/AnimController.h"
#include "game/fighters/CharacterHp.h"
#include "game/fighters/Enemy.h"
#include "game/fighters/PlayerController.h"
#include "game/levels/LevelManager.h"

namespace torvik::testing {
namespace {

// A story level whose only wave entry comes late, so the map enemies are alone for a while.
LevelInfor MapLevel() {
  // The late entry still counts towards the level, which is why the totals below carry an extra 1.
  LevelInfor l;
  EnemyInfor late;
  late.Delay = 100;
  l.Waves.push_back(WaveInfor{true, {late}});
  return l;
}

// Starts the level and runs one frame on construction, so a test finds the map enemies already
// placed.
class MapFight : public LevelFight {
 public:
  explicit MapFight(LevelInfor level, std::uint64_t seed = 1) : LevelFight(std::move(level), seed) {
    Start();
    h.Tick();
  }
  // Built anew from the level's list at each call, so pairs that arrive later appear in it, and so
  // do dead enemies still listed. Wave enemies are left out by IsReadyOnMap.
  std::vector<Enemy*> MapEnemies() {
    std::vector<Enemy*> out;
    for (BaseCharacter* c : lm().Enemies)
      if (auto* e = dynamic_cast<Enemy*>(c); e && e->IsReadyOnMap) out.push_back(e);
    return out;
  }
  float PlayerX() { return h.Player().GetTransform().Position().x; }
  // The map enemy farthest from the player along x.
  Enemy* Farthest() {
    // Stays null when there are no map enemies, so callers check it.
    Enemy* best = nullptr;
    for (Enemy* e : MapEnemies())
      if (!best || std::fabs(e->GetTransform().Position().x - PlayerX()) >
                       std::fabs(best->GetTransform().Position().x - PlayerX()))
        best = e;
    return best;
  }
};

// Returns a copy, so a test can keep a name and compare it after the animation has changed.
std::string Anim(BaseEnemy& f) { return std::string(f.AnimController->CurrentAnimName()); }

// Places groups times members sitters: Sitting(2, 3) gives six.
LevelInfor Sitting(int groups, int members) {
  LevelInfor l = MapLevel();
  l.IsNgoiSanMap = true;
  l.SoNhomTrenMap = groups;
  l.SoLuongMoiNhom = members;
  return l;
}

TEST(SittingEnemies, GroupsSitOnTheStripAroundTheirCentreAndCountForTheLevelOnly) {
  struct Case {
    int groups, members;
  };
  // The last case has no groups: no sitter may appear, and the level total falls back to the
  // single wave entry.
  for (Case c : {Case{2, 3}, Case{1, 5}, Case{0, 4}}) {
    MapFight f(Sitting(c.groups, c.members));
    auto sitters = f.MapEnemies();
    ASSERT_EQ(static_cast<int>(sitters.size()), c.groups * c.members)
        << c.groups << "x" << c.members;
    EXPECT_EQ(f.lm().TotalEnemiesInScene, 1) << "only the wave entry counts for the wave";
    // For two groups of three this is 1 + 6 = 7, while the scene count above stays at 1.
    EXPECT_EQ(f.lm().TotalEnemiesOfLevel, 1 + c.groups * c.members);
    const float top = GameConfig::Instance->TopY, bottom = GameConfig::Instance->BottomY;
    float minX = 1e9f, maxX = -1e9f;
    for (Enemy* e : sitters) {
      const eng::Vec3 p = e->GetTransform().Position();
      EXPECT_TRUE(e->CanSit);
      EXPECT_GE(p.y, bottom - 1e-4f);
      EXPECT_LE(p.y, top + 1e-4f);
      EXPECT_GE(p.x, f.lm().LeftBound + 1 - 1e-3f);
      EXPECT_LE(p.x, f.lm().RightBound - 1 + 1e-3f);
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
    }
    // Only a single group has one centre to measure from. Members reach at most 2 units to either
    // side, so the spread is at most 4.
    if (c.groups == 1) {
      EXPECT_LE(maxX - minX, 4.f + 1e-4f) << "members lie within 2 units of one centre";
    }
    // The sit-down lasts 0.6 s; after it every sitter away from the player loops the sit.
    f.h.RunSeconds(1);
    for (Enemy* e : f.MapEnemies()) {
      // A sitter this close to the player may already have stood up, so it is not judged.
      if (std::fabs(e->GetTransform().Position().x - f.PlayerX()) < 1.5f) continue;
      EXPECT_TRUE(e->CanSit);
      EXPECT_EQ(Anim(*e), "sit_loop");
    }
  }
}

TEST(SittingEnemies, ASitterStandsAndFightsWhenApproachedOrHitAndThawsFreeIfFrozen) {
  enum class Wake { Near, Hit, Freeze };
  for (Wake how : {Wake::Near, Wake::Hit, Wake::Freeze}) {
    const int n = static_cast<int>(how);
    MapFight f(Sitting(2, 3));
    f.h.RunSeconds(1);
    // The farthest sitter is used so that the player's nearness cannot wake it; the 2 unit margin
    // is asserted next.
    Enemy* s = f.Farthest();
    ASSERT_NE(s, nullptr);
    ASSERT_GT(std::fabs(s->GetTransform().Position().x - f.PlayerX()), 2.f) << n;
    // Left alone, it sits on.
    f.h.RunSeconds(2);
    ASSERT_TRUE(s->CanSit) << n;
    ASSERT_EQ(Anim(*s), "sit_loop") << n;
    const eng::Vec3 at = s->GetTransform().Position();
    if (how == Wake::Near) f.h.Player().SetPosition(at + eng::Vec3{0.6f, 0, 0});
    // One point of damage from a player who stays where he is, so only the hit can be what wakes
    // it.
    if (how == Wake::Hit)
      s->TakeDam(1, false, f.h.Player().GetTransform().Position(), &f.h.Player(),
                 DamSource::NormalDam);
    if (how == Wake::Freeze) s->IsFreeze = true;
    f.h.Tick(2);
    EXPECT_FALSE(s->CanSit) << n;
    if (how == Wake::Freeze) {
      const std::set<std::string> poses{"freeze_01", "freeze_02", "freeze_03"};
      EXPECT_TRUE(poses.count(Anim(*s))) << Anim(*s);
      // The freeze lasts 3 s. With the two frames above this stops just short of that, and the
      // next 0.3 s carries it past.
      f.h.RunSeconds(2.8);
      EXPECT_TRUE(s->IsFreeze);
      EXPECT_EQ(s->GetTransform().Position().x, at.x) << "ice holds it still";
      f.h.RunSeconds(0.3);
      EXPECT_FALSE(s->IsFreeze);
    }
    // Released, it fights: it leaves the sit and goes for the player.
    bool fought = f.h.RunUntil(
        [&] {
          // Any of these states shows that the sitter has joined the fight, and so does having
          // died in it.
          return s->IsDead || s->characterState == CharacterState::Moving ||
                 s->characterState == CharacterState::AttackCombo ||
                 s->characterState == CharacterState::NormalSkill;
        },
        10);
    EXPECT_TRUE(fought) << n << " state " << static_cast<int>(s->characterState);
    EXPECT_NE(Anim(*s), "sit_loop") << n;
    EXPECT_FALSE(s->CanSit) << n << ": released for good";
  }
}

TEST(SittingEnemies, TheSitDownFollowsTheWalkStyle) {
  EXPECT_STREQ(SitInMapAction::SitAnimFor("walk_01"), "walk_to_sit_01");
  EXPECT_STREQ(SitInMapAction::SitAnimFor("walk_02"), "walk_to_sit_02");
  EXPECT_STREQ(SitInMapAction::SitAnimFor("walk_03"), "walk_to_sit_03");
  // Walk styles without a sit-down of their own, and an empty name, give an empty string rather
  // than null.
  EXPECT_STREQ(SitInMapAction::SitAnimFor("walk_stick"), "");
  EXPECT_STREQ(SitInMapAction::SitAnimFor(""), "");
}

// Each pair is two enemies, one from each edge, and the delay is the wait in seconds between
// pairs.
LevelInfor SideWalkers(int pairs, int delay) {
  LevelInfor l = MapLevel();
  l.IsMoveFrom2Side = true;
  l.NumEnemyMoveFromSide = pairs;
  l.DelaySpawnMoveFromSide = delay;
  return l;
}

TEST(SideWalkers, PairsEnterFromBothEdgesWithTheDelayAndJoin2UnitsFromThePlayer) {
  MapFight f(SideWalkers(3, 4));
  auto first = f.MapEnemies();
  ASSERT_EQ(first.size(), 2u) << "the first pair comes at load";
  // The total covers all pairs from the start: 1 wave entry + 3 x 2 walkers = 7, though only two
  // are on the map yet.
  EXPECT_EQ(f.lm().TotalEnemiesOfLevel, 7);
  EXPECT_EQ(f.lm().TotalEnemiesInScene, 1);
  // Told apart by position, so the test does not depend on the order in which a pair is listed.
  Enemy* left = first[0]->GetTransform().Position().x < first[1]->GetTransform().Position().x
                    ? first[0]
                    : first[1];
  Enemy* right = left == first[0] ? first[1] : first[0];
  // One unit inside each side wall (the walkers have taken a step already).
  EXPECT_NEAR(left->GetTransform().Position().x,
              f.lm().LeftBoundBox->GetTransform().Position().x + 1, 0.1f);
  EXPECT_NEAR(right->GetTransform().Position().x,
              f.lm().RightBoundBox->GetTransform().Position().x - 1, 0.1f);
  const float lx = left->GetTransform().Position().x, rx = right->GetTransform().Position().x;
  f.h.RunSeconds(1);
  EXPECT_GT(left->GetTransform().Position().x, lx + 0.5f) << "walks in to the right";
  EXPECT_LT(right->GetTransform().Position().x, rx - 0.5f) << "walks in to the left";
  // The wait is 4 s. This brings the time to 3.8 s, still with one pair, and the 0.4 s below
  // brings it to 4.2 s.
  f.h.RunSeconds(2.8);
  EXPECT_EQ(f.MapEnemies().size(), 2u);
  f.h.RunSeconds(0.4);
  EXPECT_EQ(f.MapEnemies().size(), 4u) << "the second pair after the wait";
  // Each walker joins the fight once 2 units from the player, not before.
  for (Enemy* w : {left, right}) {
    float joinedAt = -1;
    bool joined = f.h.RunUntil(
        [&] {
          // CanSit also marks a walker still on its way in; it is cleared in the frame the walker
          // joins.
          if (w->CanSit) return false;
          joinedAt = std::fabs(w->GetTransform().Position().x - f.PlayerX());
          return true;
        },
        12);
    ASSERT_TRUE(joined);
    // The upper limit allows a little over the 2 units, the lower one refuses a walker that joins
    // late. The right walker is watched only after the left has joined, so its distance may be
    // read some frames afterwards.
    EXPECT_LE(joinedAt, 2.1f);
    EXPECT_GT(joinedAt, 1.5f);
  }
  // Pairs are due at 0, 4 and 8 s. This runs past 12 s, when a fourth would have come.
  f.h.RunSeconds(8);
  int alive = 0;
  // Dead walkers are not counted, so six also means that none has died by now.
  for (Enemy* e : f.MapEnemies()) alive += e->IsDead ? 0 : 1;
  EXPECT_EQ(alive, 6) << "three pairs, then no more";
}

TEST(SideWalkers, OneHitOnTheWayJoinsTheFightAtOnce) {
  MapFight f(SideWalkers(1, 5));
  f.h.RunSeconds(0.5);
  Enemy* w = f.MapEnemies().front();
  ASSERT_TRUE(w->CanSit);
  w->TakeDam(1, false, f.h.Player().GetTransform().Position(), &f.h.Player(), DamSource::NormalDam);
  f.h.Tick(2);
  EXPECT_FALSE(w->CanSit);
  // Still more than 5 units away, so the hit made it join and not the 2 unit distance.
  EXPECT_GT(std::fabs(w->GetTransform().Position().x - f.PlayerX()), 5.f);
}

TEST(Freeze, HoldsThePlayerThreeSecondsInAnyPoseShowsBlowsAsAFlashThenReleases) {
  GameHarness h(GameHarness::Strip(1), 3, 1.f / 64);
  h.Tick();
  PlayerController& p = h.Player();
  std::set<std::string> poses;
  // Repeated with a fixed seed until each of the three poses has turned up, which the last check
  // of the test requires.
  for (int round = 0; round < 12; ++round) {
    // Back and forth, so that the walk after each thaw never meets a wall.
    const float dir = round % 2 == 0 ? 1.f : -1.f;
    p.IsFreeze = true;
    // The control is pushed throughout the freeze and for the half second after it, so standing
    // still shows that the freeze holds and moving shows that it has let go.
    h.Axis("MoveX", dir, 3.5);
    h.Tick(2);
    const std::string pose = Anim(p);
    poses.insert(pose);
    ASSERT_EQ(pose.rfind("freeze_0", 0), 0u) << pose;
    const float x = p.GetTransform().Position().x;
    // The blow is tried in the first round only. Its two extra frames bring that round to 2.9 s +
    // 4/64 s, about 2.96 s, still inside the 3 s hold.
    if (round == 0) {
      const float hp = p.CharacterHp->CurHp;
      p.TakeDam(5, false, p.GetTransform().Position() + eng::Vec3{1, 0, 0}, &h.EnemyAt(0),
                DamSource::NormalDam);
      h.Tick(2);
      EXPECT_FALSE(p.IsTakeDam) << "the hit is taken as a flash only";
      EXPECT_NE(p.characterState, CharacterState::Hit);
      EXPECT_EQ(Anim(p), pose);
      EXPECT_LT(p.CharacterHp->CurHp, hp) << "the blow still hurts";
    }
    // 3 s from the first frozen tick, whatever the pose.
    h.RunSeconds(2.9);
    EXPECT_TRUE(p.IsFreeze) << round;
    EXPECT_NEAR(p.GetTransform().Position().x, x, 1e-4f)
        << "the move control does nothing while frozen";
    EXPECT_TRUE(h.RunUntil([&] { return !p.IsFreeze; }, 0.1)) << round;
    EXPECT_EQ(Anim(p), "idle");
    h.RunSeconds(0.5);
    // Multiplying by dir makes the expected movement positive in both directions.
    EXPECT_GT(dir * (p.GetTransform().Position().x - x), 0.1f) << "free to move again";
    h.RunSeconds(0.2);
  }
  EXPECT_EQ(poses.size(), 3u);
}

TEST(Candy, ThePlayerIsCandyThreeSecondsPlusTheChangeBack) {
  GameHarness h(GameHarness::Strip(1), 1, 1.f / 64);
  h.Tick();
  PlayerController& p = h.Player();
  p.IsCandy = true;
  h.Tick();
  EXPECT_EQ(Anim(p), "candy_hit_transform");
  // With the first frame this is about 2.92 s, just before the 3 s are over, so the blow below
  // still falls within the candy state.
  h.RunSeconds(2.9);
  EXPECT_TRUE(p.IsCandy);
  p.TakeDam(5, false, p.GetTransform().Position() + eng::Vec3{1, 0, 0}, &h.EnemyAt(0),
            DamSource::NormalDam);
  h.Tick();
  EXPECT_FALSE(p.IsTakeDam);
  EXPECT_EQ(Anim(p), "candy_hit_transform") << "no hit reaction while candy";
  // Now about 3.08 s: the candy time is over and the change back has begun.
  h.RunSeconds(0.15);
  EXPECT_EQ(Anim(p), "candy_to_normal");
  // The length is taken from the clip itself, so the test still holds if the animation is retimed.
  const float back = p.AnimController->GetAnimLeng("candy_to_normal");
  // Ends a little before the clip does, so the player must still be candy; the 0.2 s that follow
  // cover the rest.
  h.RunSeconds(back - 0.15);
  EXPECT_TRUE(p.IsCandy);
  EXPECT_TRUE(h.RunUntil([&] { return !p.IsCandy; }, 0.2));
  EXPECT_EQ(Anim(p), "idle");
}

TEST(MapEnemyLevels, TheBotClearsTheSittingAndTheSideWalkerLevelsKillingEveryEnemy) {
  struct Case {
    int level, mapEnemiesAtLoad, total;
  };
  // Level 9 has its six sitters at load, level 10 only its first pair of walkers. The totals also
  // include enemies that come later.
  for (Case c : {Case{9, 6, 15}, Case{10, 2, 19}}) {
    GameBootOptions o;
    o.StoryLevel = c.level;
    GameHarness h(o, 2);
    h.Tick();
    LevelManager& lm = *h.World().Story;
    int map = 0;
    for (BaseCharacter* e : lm.Enemies) map += static_cast<Enemy*>(e)->IsReadyOnMap ? 1 : 0;
    EXPECT_EQ(map, c.mapEnemiesAtLoad) << c.level;
    EXPECT_EQ(lm.TotalEnemiesOfLevel, c.total) << c.level;
    h.EnableBot();
    // Gives the bot up to 300 s of game time and stops as soon as the level is completed.
    EXPECT_TRUE(h.RunUntil([&] { return lm.IsCompleted(); }, 300))
        << "level " << c.level << ": killed " << lm.TotalEnemyKilled << " of "
        << lm.TotalEnemiesOfLevel;
    // Completion alone is not enough: the kills must match the full total, map enemies included.
    EXPECT_EQ(lm.TotalEnemyKilled, lm.TotalEnemiesOfLevel) << c.level;
  }
}

}  // namespace
}  // namespace torvik::testing
