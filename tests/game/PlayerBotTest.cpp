// The player's bot in a booted fight: where it goes to strike when foes stand on both sides, how
// far off an enemy's big move or ki volley is guarded, when a fire orb's ball is, and when the
// kid's melee big move is let go.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "GameHarness.h"
#include "engine/scene/GameObject.h"
#include "game/core/GamePool.h"
#include "game/fighters/CharacterHp.h"
#include "game/fighters/Enemy.h"
#include "game/fighters/PlayerController.h"
#include "game/skills/Bullet.h"
#include "game/skills/ObjAttackFireOrb.h"
#include "hazards/HazardLevelFight.h"

namespace torvik::testing {
namespace {

struct SideCase {
  const char* Name;
  float NearX, OtherX;  // the nearest foe and the other one; the player starts at x 0
  bool EndsRightOfNearest;
};

class PlayerBotSide : public ::testing::TestWithParam<SideCase> {};

// The foes stand in the far lane: the bot walks along the strip while it crosses the lanes.
constexpr float kFoeY = 0.9f;

// Foes held still where they were put, tough enough to outlast the run.
void Hold(GameHarness& h, const SideCase& c) {
  for (std::size_t i = 0; i < 2; ++i) {
    Enemy& e = h.EnemyAt(i);
    e.SetPosition({i == 0 ? c.NearX : c.OtherX, kFoeY, 0});
    e.CharacterHp->MaxHp = e.CharacterHp->CurHp = 100000;
    e.IsFreeze = true;
  }
}

TEST_P(PlayerBotSide, StrikesTheNearestFoeFromTheSideThatKeepsTheOtherAhead) {
  const SideCase& c = GetParam();
  GameBootOptions o;
  o.EnemyCount = 2;
  o.Fighter = 1;
  GameHarness h(o);
  h.Tick();
  h.Player().SetPosition({0, -kFoeY, 0});
  Hold(h, c);
  h.EnableBot();
  for (int i = 0; i < 150; ++i) {
    h.Tick();
    h.EnemyAt(0).SetPosition({c.NearX, kFoeY, 0});
    h.EnemyAt(1).SetPosition({c.OtherX, kFoeY, 0});
  }
  const float x = h.Player().GetTransform().Position().x;
  EXPECT_EQ(x > c.NearX, c.EndsRightOfNearest) << c.Name << ": player at " << x;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerBotSide,
    ::testing::Values(
        // The other foe behind the player: it walks round the nearest one to have both ahead.
        SideCase{"other behind", 1.5f, -2.5f, true},
        SideCase{"other behind, mirrored", -1.5f, 2.5f, false},
        // The other foe beyond the nearest one: it stays on its own side.
        SideCase{"other beyond", 1.5f, 4.f, false},
        SideCase{"other beyond, mirrored", -1.5f, -4.f, true}));

// The bot's fighter at the origin before one foe that cannot be hurt, which Aim holds a tick at
// a time at `dx`, facing the fighter and frozen in the state of the move it is making.
struct AimedFoe {
  static GameBootOptions Options() {
    GameBootOptions o;
    o.EnemyCount = 1;
    o.Fighter = 1;
    return o;
  }
  AimedFoe() : h(Options()) {
    h.Tick();
    h.Player().SetPosition({0, 0, 0});
    Enemy& e = h.EnemyAt(0);
    e.CharacterHp->MaxHp = e.CharacterHp->CurHp = 100000;
    h.EnableBot();
  }
  void Aim(float dx, CharacterState state) {
    Enemy& e = h.EnemyAt(0);
    e.SetPosition({dx, 0, 0});
    e.SetFacingLeft();
    e.IsFreeze = true;
    e.characterState = state;
    h.Tick();
  }
  GameHarness h;
};

// The wave grows across the whole screen, and each blocked tick pushes the guard back along it:
// a big move aimed from beyond the near half of the screen is guarded all the same.
TEST(PlayerBot, GuardsABigMoveAimedFromAcrossTheScreen) {
  for (float dx : {6.f, 16.f}) {
    AimedFoe f;
    bool isGuarding = false;
    for (int i = 0; i < 30 && !isGuarding; ++i) {
      f.Aim(dx, CharacterState::Ulitimate);
      isGuarding = f.h.Player().IsBlockAttack;
    }
    EXPECT_TRUE(isGuarding) << "a big move aimed from " << dx;
  }
}

// A ki volley from farther off is guarded through, from as far as a screen's width; one shot
// from two steps away is met with the steps and a blow.
TEST(PlayerBot, GuardsAFarVolleyAndStrikesAShooterCloseBy) {
  struct Case {
    float Dx;
    bool Guards;
  };
  for (const Case c : {Case{2, false}, Case{5, true}, Case{9.5f, true}, Case{12, false}}) {
    const float dx = c.Dx;
    AimedFoe f;
    bool isGuarding = false;
    float nearest = dx;
    for (int i = 0; i < 30; ++i) {
      f.Aim(dx, CharacterState::NormalSkill);
      isGuarding = isGuarding || f.h.Player().IsBlockAttack;
      nearest = std::min(nearest, dx - f.h.Player().GetTransform().Position().x);
    }
    EXPECT_EQ(isGuarding, c.Guards) << "a volley from " << dx;
    if (dx < 3) {
      EXPECT_LT(nearest, 1.3f) << "steps to the shooter";
    }
  }
}

struct FireOrbCase {
  const char* Name;
  float BallX, BallY;  // the player stands at the origin
  float DirectX;
  bool Guards;
};

class PlayerBotFireOrb : public ::testing::TestWithParam<FireOrbCase> {};

// The guard goes up for a fire orb's ball only as it is about to reach the fighter's lane.
TEST_P(PlayerBotFireOrb, GuardsTheBallOnlyWhenItIsAboutToStrike) {
  const FireOrbCase& c = GetParam();
  HazardLevelFight f(QuietLevel());
  f.PlacePlayer({0, 0, 0});
  const eng::ObjectTemplate* recipe = f.refs().FindSkill("MapFireBall");
  ASSERT_NE(recipe, nullptr);
  eng::GameObject* o = GamePool::ObjPool->Spawn(*recipe, {c.BallX, c.BallY, 0});
  ASSERT_NE(o, nullptr);
  o->GetComponent<Bullet>()->Direct = {c.DirectX, 0, 0};
  HazardFeatures::OnFireOrbBallThrown(*o);
  f.h.EnableBot();
  bool isGuarding = false;
  for (int i = 0; i < 4; ++i) {
    f.h.Tick();
    isGuarding = isGuarding || f.h.Player().IsBlockAttack;
  }
  EXPECT_EQ(isGuarding, c.Guards) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerBotFireOrb,
    ::testing::Values(FireOrbCase{"close, coming", 2.f, 1.f, -1, true},
                      FireOrbCase{"close, coming from the left", -2.f, 1.f, 1, true},
                      // Nearly a second off: the fighter fights on meanwhile.
                      FireOrbCase{"far, coming", 9.f, 1.f, -1, false},
                      FireOrbCase{"close, flying away", 2.f, 1.f, 1, false},
                      FireOrbCase{"close, a lane above", 2.f, 2.6f, -1, false},
                      FireOrbCase{"close, a lane below", 2.f, -0.8f, -1, false}));

// Through the launcher: no guard during its warning, and the ball it throws is guarded.
TEST(PlayerBot, GuardsAThrownFireOrbBallButNotItsWarning) {
  HazardLevelFight f(QuietLevel());
  f.PlacePlayer({0, 0, 0});
  const float hp = f.PlayerHp();
  eng::GameObject* o = GamePool::BulletPool->Spawn(f.refs().ObjAttackFireOrb, {0, 0, 0});
  ASSERT_NE(o, nullptr);
  o->GetComponent<ObjAttackFireOrb>()->Init(true);
  f.h.EnableBot();
  bool isGuardingEarly = false;
  for (int i = 0; i < 80; ++i) {
    f.h.Tick();
    isGuardingEarly = isGuardingEarly || f.h.Player().IsBlockAttack;
  }
  EXPECT_FALSE(isGuardingEarly) << "guarded during the warning";
  ASSERT_TRUE(f.h.RunUntil([&] { return f.h.Player().IsBlockAttack; }, 2));
  f.h.RunSeconds(2);
  EXPECT_FLOAT_EQ(f.PlayerHp(), hp);
}

struct BigBlowCase {
  const char* Name;
  std::vector<float> FoeX;  // the foes, in the player's lane; the player stands at x 0
  float Ki;
  bool LetsGo;
};

class PlayerBotBigBlow : public ::testing::TestWithParam<BigBlowCase> {};

// The kid's big move strikes every foe in a wide box ahead once: the bot lets it go when it
// reaches two foes, or every foe close by, or when the ki is full and would go to waste.
TEST_P(PlayerBotBigBlow, LetsTheMeleeBigMoveGoWhenItReachesTheCrowd) {
  const BigBlowCase& c = GetParam();
  GameBootOptions o;
  o.EnemyCount = static_cast<int>(c.FoeX.size());
  o.Fighter = 0;
  GameHarness h(o);
  h.Tick();
  ASSERT_TRUE(h.Player().IsTorvikKid);
  h.EnableBot();
  bool isLetGo = false;
  for (int i = 0; i < 40 && !isLetGo; ++i) {
    h.Player().SetPosition({0, 0, 0});
    h.Player().SetFacingRight();
    h.Player().CharacterHp->CurKi = c.Ki;
    for (std::size_t k = 0; k < c.FoeX.size(); ++k) {
      Enemy& e = h.EnemyAt(k);
      e.SetPosition({c.FoeX[k], 0, 0});
      e.CharacterHp->MaxHp = e.CharacterHp->CurHp = 100000;
      e.IsFreeze = true;
    }
    h.Tick();
    isLetGo = h.Player().characterState == CharacterState::Ulitimate;
  }
  EXPECT_EQ(isLetGo, c.LetsGo) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerBotBigBlow,
    ::testing::Values(BigBlowCase{"one foe, alone", {1.f}, 60, true},
                      BigBlowCase{"two foes in the box", {1.f, 2.2f}, 60, true},
                      // The second foe is near but out of reach: worth waiting for.
                      BigBlowCase{"one in the box, one behind", {1.f, -3.f}, 60, false},
                      BigBlowCase{"one in the box, one behind, full ki", {1.f, -3.f}, 100, true},
                      // Too far for the box: the ki is not spent on air.
                      BigBlowCase{"one foe beyond the box", {3.6f}, 60, false}));

}  // namespace
}  // namespace torvik::testing
