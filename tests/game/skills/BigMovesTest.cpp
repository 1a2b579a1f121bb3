// Scenarios of the big moves through the whole booted game: charging, the counter stance, the
// strong attack, the ultimate and its projectiles, the bullet storms and ki bullets.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../GameHarness.h"
#include "../TraceFile.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/boot/PlainStripLevel.h"
#include "game/core/GameController.h"
#include "game/core/GamePool.h"
#include "game/core/GameReferences.h"
#include "game/fighters/AnimController.h"
#include "game/fighters/CharacterHp.h"
#include "game/fighters/Enemy.h"
#include "game/fighters/PlayerController.h"
#include "game/skills/Bullet.h"
#include "game/skills/FireOrb.h"
#include "game/skills/KiBlast.h"
#include "game/skills/SkillDirector.h"
#include "game/skills/Surja.h"
#include "game/skills/UltimateS2.h"

namespace torvik::testing {
namespace {

// A missing template is recorded as a failure but does not stop the test; the caller then gets
// null.
eng::GameObject* SpawnSkill(const char* name, eng::Vec3 at) {
  const eng::ObjectTemplate* t = GameReferences::Instance->FindSkill(name);
  EXPECT_NE(t, nullptr) << name;
  return t ? GamePool::ObjPool->Spawn(*t, at) : nullptr;
}

// Counts the instances in use right now: those ever created less those waiting in the pool. With
// 20 created and 5 returned, the result is 15.
int Spawned(const eng::ObjectTemplate& t) {
  return static_cast<int>(GamePool::ObjPool->InstanceCount(t) - GamePool::ObjPool->FreeCount(t));
}

TEST(BigMoves, HoldingGongGainsNothingUntilTheChargeAnimationThenAFifthPerTick) {
  GameHarness h(GameHarness::Strip(1));
  h.FaceFirstEnemy(6);
  auto& p = h.Player();
  // Ninety ticks at 0.2 add at most 18, so the bar ends no higher than 28 and the gain per tick is
  // not cut short by a full bar.
  p.CharacterHp->CurKi = 10;
  float charge = p.AnimController->GetAnimLeng(p.anim.charge);
  ASSERT_GT(charge, 0.1f);
  h.Hold("Gong");
  std::vector<float> ki;
  double start = h.Scene().Time().Time();
  double firstGain = -1;
  for (int i = 0; i < 90; ++i) {
    float before = p.CharacterHp->CurKi;
    h.Tick();
    ki.push_back(p.CharacterHp->CurKi - before);
    // Keeps only the first gain; -1 means none has been seen yet.
    if (firstGain < 0 && ki.back() > 0) firstGain = h.Scene().Time().Time() - start;
  }
  // Has to stop the test here: without a gain, the search for the first nonzero entry below would
  // run past the end of ki.
  ASSERT_GT(firstGain, 0) << "charging gained nothing";
  EXPECT_GE(firstGain, charge - 1e-3) << "ki before the charge animation had played";
  // The gain may start up to three ticks (0.05 s) after the animation's length.
  EXPECT_LE(firstGain, charge + 3.0 / 60);
  // From the first gain on, every tick adds exactly 0.2 (a 60 Hz tick).
  std::size_t from = 0;
  while (ki[from] == 0) ++from;
  for (std::size_t i = from; i < ki.size(); ++i) EXPECT_NEAR(ki[i], 0.2f, 1e-4) << "tick " << i;
  h.Release("Gong");
  // Two ticks let the release take effect before the reference value is read.
  h.Tick(2);
  float after = p.CharacterHp->CurKi;
  h.Tick(10);
  EXPECT_FLOAT_EQ(p.CharacterHp->CurKi, after) << "releasing stops the charge";
}

TEST(BigMoves, UltimateNeedsFiftyKi) {
  struct Case {
    float ki;
    bool starts;
  };
  // The two values sit on either side of the limit, and each gets a freshly booted game so that
  // nothing carries over.
  for (Case c : {Case{49.9f, false}, Case{50.f, true}}) {
    GameHarness h(GameHarness::Strip(1));
    h.FaceFirstEnemy(6);
    auto& p = h.Player();
    p.CharacterHp->CurKi = c.ki;
    h.Press("Ultimate");
    h.Tick(3);
    EXPECT_EQ(p.characterState == CharacterState::Ulitimate, c.starts) << c.ki;
    // The cost is taken in full or not at all: 50 becomes 0, while 49.9 stays 49.9.
    EXPECT_NEAR(p.CharacterHp->CurKi, c.starts ? c.ki - 50 : c.ki, 1e-4) << c.ki;
    EXPECT_EQ(SkillDirector::Instance->IsDark(), c.starts)
        << "the screen darkens behind the ultimate";
  }
}

TEST(BigMoves, CounterStanceThrowsBackTheAttackerOnlyWithTwentyKi) {
  struct Case {
    float ki;
    bool counters;
  };
  for (Case c : {Case{19.f, false}, Case{20.f, true}}) {
    GameHarness h(GameHarness::Strip(1));
    h.FaceFirstEnemy(1);
    auto& p = h.Player();
    auto& e = h.EnemyAt(0);
    // The stance is entered by pressing Guard while Gong is already held, so the order of the two
    // keys matters.
    h.Hold("Gong");
    h.Tick(2);
    h.Press("Guard");
    h.Tick(2);
    ASSERT_EQ(p.characterState, CharacterState::CounterPrepare) << c.ki;
    // Ki is set only once the stance stands, so whatever the held Gong did to it before has no
    // effect on the limit being tested.
    p.CharacterHp->CurKi = c.ki;
    float hp = p.CharacterHp->CurHp;
    e.CheckFacing(p.GetTransform().Position());
    // The strike is called directly and checked without another tick, so the result does not
    // depend on when the enemy would choose to attack.
    e.CheckComboHit(false, 0, false, false);
    if (c.counters) {
      EXPECT_TRUE(e.IsKnowdown || e.WasHit) << "the attacker is thrown back";
      EXPECT_FLOAT_EQ(p.CharacterHp->CurHp, hp);
      EXPECT_NEAR(p.CharacterHp->CurKi, c.ki - 20, 1e-4);
    } else {
      EXPECT_LT(p.CharacterHp->CurHp, hp) << "19 ki counters nothing";
      // A counter that cannot be paid for costs nothing: ki stays at 19 and the blow lands.
      EXPECT_NEAR(p.CharacterHp->CurKi, c.ki, 1e-4);
    }
  }
}

TEST(BigMoves, CounterStanceEndsInGuardOnlyWhileGuardIsHeld) {
  for (bool holdGuard : {true, false}) {
    GameHarness h(GameHarness::Strip(1));
    h.FaceFirstEnemy(6);
    auto& p = h.Player();
    h.Hold("Gong");
    h.Tick(2);
    // One run keeps Guard down, the other holds it for 0.1 s only. The short hold must be over by
    // the time the stance ends, or both runs would test the same thing.
    if (holdGuard)
      h.Hold("Guard");
    else
      h.Hold("Guard", 0.1);
    ASSERT_TRUE(
        h.RunUntil([&] { return p.characterState == CharacterState::CounterPrepare; }, 0.2));
    // The first wait makes sure the stance was really entered; this one stops on the first tick
    // after it, so the next check sees the state that directly follows.
    ASSERT_TRUE(
        h.RunUntil([&] { return p.characterState != CharacterState::CounterPrepare; }, 1.0));
    if (holdGuard)
      EXPECT_EQ(p.characterState, CharacterState::BlockDam);
    else
      EXPECT_NE(p.characterState, CharacterState::BlockDam);
  }
}

TEST(BigMoves, StrongAttackPullsTheEnemyAheadOrSwingsShort) {
  struct Case {
    float dx;
    bool grabs;
  };
  // The reach of the pull lies between these two distances: 2.0 is grabbed, 2.5 is not.
  for (Case c : {Case{2.0f, true}, Case{2.5f, false}}) {
    GameHarness h(GameHarness::Strip(1));
    h.FaceFirstEnemy(c.dx);
    auto& p = h.Player();
    auto& e = h.EnemyAt(0);
    e.CharacterHp->MaxHp = e.CharacterHp->CurHp = 1000;
    h.Hold("Gong");
    h.Tick(2);
    h.Press("Attack");
    h.Tick(1);
    ASSERT_EQ(p.characterState, CharacterState::StrongAttack) << c.dx;
    double start = h.Scene().Time().Time();
    float xAtPull = 0;
    double took = -1;
    for (int i = 0; i < 120 && took < 0; ++i) {
      h.Tick();
      double t = h.Scene().Time().Time() - start;
      // Half a tick to either side of 0.22 s selects a single tick. At 60 Hz that is the 13th
      // (0.2167 s), as the 14th (0.2333 s) is outside. The position is read before the end check
      // below, so a swing that ends on this very tick still leaves a sample.
      if (std::fabs(t - 0.22) < 0.5 / 60) xAtPull = e.GetTransform().Position().x;
      // Setting took also ends the loop. If it is still -1 after 120 ticks, the attack never
      // finished.
      if (p.characterState != CharacterState::StrongAttack) took = t;
    }
    ASSERT_GE(took, 0) << "the strong attack ends";
    if (c.grabs) {
      EXPECT_NEAR(xAtPull, 0.5f, 0.15f) << "pulled in front of the fighter";
      EXPECT_EQ(e.CharacterHp->CurHp < 1000, true) << "the combo skill strikes";
      // A clip of 0.9 s, for example, would have to take 0.6 s. The tolerance of 0.04 s is a
      // little over two ticks.
      EXPECT_NEAR(took, p.AnimController->GetAnimLeng(p.anim.comboSkill) / 1.5, 0.04)
          << "the whole combo skill at 1.5 times speed";
    } else {
      EXPECT_NEAR(xAtPull, c.dx, 0.3f) << "nothing is pulled";
      EXPECT_LT(took, 0.25) << "an empty swing ends after 0.2 s";
      EXPECT_FLOAT_EQ(e.CharacterHp->CurHp, 1000);
    }
  }
}

TEST(BigMoves, EnergyWaveTicksFiveLightThenKnocksDownAndKeepsThePlayerSafe) {
  GameHarness h(GameHarness::Strip(1));
  h.FaceFirstEnemy(3);
  auto& p = h.Player();
  auto& e = h.EnemyAt(0);
  e.CharacterHp->MaxHp = e.CharacterHp->CurHp = 1000;
  p.UpdateUltimateData(EUltimate::SurjaBlue);
  p.CharacterHp->CurKi = 100;
  const eng::ObjectTemplate* wave = GameReferences::Instance->FindSkill("SurjaBlue");
  ASSERT_NE(wave, nullptr);
  h.Press("Ultimate");
  std::vector<float> drops;
  std::vector<bool> knocked;
  bool wasOut = false, blockedWhileOut = true;
  // The first five ticks run whatever the state, since the press needs time to start the ultimate.
  // After that the loop follows the ultimate to its end, or gives up after 200 ticks.
  for (int i = 0; i < 200 && (i < 5 || p.characterState == CharacterState::Ulitimate); ++i) {
    float hp = e.CharacterHp->CurHp;
    h.Tick();
    if (Spawned(*wave) > 0) {
      wasOut = true;
      // Once a single tick finds the wave out and the player unblocked, this stays false for the
      // rest of the run.
      blockedWhileOut = blockedWhileOut && p.IsBlock;
    }
    if (e.CharacterHp->CurHp < hp) {
      // Health is compared tick by tick, so two hits landing in the same tick would show up as one
      // larger drop and fail the check on the amounts.
      drops.push_back(hp - e.CharacterHp->CurHp);
      knocked.push_back(e.UltimateKnockout);
    }
  }
  ASSERT_TRUE(wasOut) << "the wave was spawned";
  EXPECT_TRUE(blockedWhileOut) << "invulnerable while the projectile is out";
  ASSERT_GE(drops.size(), 7u);
  for (std::size_t i = 0; i < drops.size(); ++i) {
    // Seven drops, for example, are five of 5 and two of 10, 45 in all. The knockout flag has to
    // change at the same step as the damage.
    EXPECT_FLOAT_EQ(drops[i], i < 5 ? 5.f : 10.f) << "tick " << i + 1;
    EXPECT_EQ(knocked[i], i >= 5) << "tick " << i + 1;
  }
  // Checked on the tick that left the ultimate, with no further ticks in between: wave, block and
  // darkness must all be gone together.
  EXPECT_EQ(Spawned(*wave), 0) << "the wave is cleared with the ultimate";
  EXPECT_FALSE(p.IsBlock);
  EXPECT_FALSE(SkillDirector::Instance->IsDark());
}

TEST(BigMoves, AnEnemyWavePassesOverThePlayerWhileDownAndStrikesAgainOnceUp) {
  GameHarness h(GameHarness::Strip(1));
  h.FaceFirstEnemy(-3);
  auto& p = h.Player();
  p.CharacterHp->MaxHp = p.CharacterHp->CurHp = 1000;
  eng::GameObject* o = SpawnSkill("SurjaBlue", {-2.3f, 1.1f, 0});
  ASSERT_NE(o, nullptr);
  auto* wave = o->GetComponent<Surja>();
  // The mask decides whom the wave strikes. It is set to the player's layer before the start
  // because the owner here is an enemy.
  wave->TargetMask = h.World().Controller->playerLayerMask;
  wave->StartSkill(&h.EnemyAt(0));
  float hitWhileDown = 0;
  int knockdowns = 0;
  bool wasDown = false;
  for (int i = 0; i < 6 * 60; ++i) {
    const bool down = p.IsKnowdown || p.IsKnowdown2;
    const float hp = p.CharacterHp->CurHp;
    h.Tick();
    // Uses the state from before the tick, so the hit that knocks the player down is not counted
    // as damage taken while lying.
    if (down) hitWhileDown += hp - p.CharacterHp->CurHp;
    const bool downNow = p.IsKnowdown || p.IsKnowdown2;
    // Counts only the change from up to down; a player who stays down for many ticks adds one.
    knockdowns += downNow && !wasDown;
    wasDown = downNow;
  }
  const float taken = 1000 - p.CharacterHp->CurHp;
  EXPECT_FLOAT_EQ(hitWhileDown, 0) << "no tick lands on a player lying down or getting up";
  EXPECT_GE(knockdowns, 2) << "the wave still knocks down a player who stands up in it";
  // Five light ticks and a knock-down, then one knock-down tick per time up: far from the ~450
  // that one wave dealt when every tick knocked the lying player down again.
  EXPECT_GE(taken, 35);
  // With two knock-downs, for example, the damage must lie between 35 and 55.
  EXPECT_LE(taken, 35 + 10 * knockdowns);
}

TEST(BigMoves, AHitDuringTheWindUpClearsTheUltimate) {
  GameHarness h(GameHarness::Strip(1));
  h.FaceFirstEnemy(3);
  auto& p = h.Player();
  p.UpdateUltimateData(EUltimate::SurjaBlue);
  p.CharacterHp->CurKi = 60;
  h.Press("Ultimate");
  h.Tick(3);
  ASSERT_EQ(p.characterState, CharacterState::Ulitimate);
  // Three ticks in, the wave is not out yet, so this light hit lands during the wind-up.
  p.TakeDam(5, false, {1, 0, 0}, &h.EnemyAt(0), DamSource::NormalDam);
  EXPECT_NE(p.characterState, CharacterState::Ulitimate);
  EXPECT_NEAR(p.CharacterHp->CurKi, 10, 1e-4) << "the 50 ki stay spent";
  // Gives a wave that was still scheduled a full second to appear before the count is taken.
  h.RunSeconds(1);
  EXPECT_EQ(Spawned(*GameReferences::Instance->FindSkill("SurjaBlue")), 0)
      << "no wave after the hit";
  EXPECT_FALSE(SkillDirector::Instance->IsDark());
}

TEST(BigMoves, FireOrbLatchesOntoTheFirstEnemyItPassesAndRidesAlong) {
  GameHarness h(GameHarness::Strip(1));
  h.FaceFirstEnemy(3);
  auto& p = h.Player();
  auto& e = h.EnemyAt(0);
  e.CharacterHp->MaxHp = e.CharacterHp->CurHp = 1000;
  eng::GameObject* o = SpawnSkill("FireOrbRed", {0.7f, 1.1f, 0});
  auto* orb = o->GetComponent<FireOrb>();
  orb->TargetMask = h.World().Controller->enemyLayerMask;
  // Aims from the orb's own position at a point one unit above the enemy's origin. Mask and
  // direction are both set before StartSkill.
  orb->SetDirect(e.GetTransform().Position() + eng::Vec3{0, 1, 0} - o->GetTransform().Position());
  orb->StartSkill(&p);
  h.RunSeconds(0.55);
  EXPECT_NEAR(o->GetTransform().Position().x, 0.7f, 1e-3) << "it does not move before 0.6 s";
  ASSERT_TRUE(h.RunUntil([&] { return orb->isHit; }, 2));
  EXPECT_EQ(orb->hitTarget, &e);
  EXPECT_LT(o->GetTransform().Position().x, e.GetTransform().Position().x);
  // Riding is what latching does until the knock-down ticks throw the enemy down; hold those off.
  orb->hitTime = 0;
  // Moves the enemy well away from where it was caught, so an orb that merely stayed where it
  // latched would be left behind and fail the checks below.
  e.SetPosition({4.5f, 0, 0});
  h.RunSeconds(0.4);
  EXPECT_EQ(orb->State, UltimateFireState::Hit);
  EXPECT_GT(o->GetTransform().Position().x, 4.5f) << "it followed the enemy";
  EXPECT_NEAR(o->GetTransform().Position().x, e.GetTransform().Position().x, 1.0f)
      << "it rides along with the (pushed) enemy";
}

TEST(BigMoves, FireOrbThatHitsNobodyKnocksDownFromAboutOnePointOneSeconds) {
  GameHarness h(GameHarness::Strip(1));
  // The enemy stands behind the player while the orb flies to the right, so nothing is in its path
  // and isHit must stay false.
  h.FaceFirstEnemy(-6);
  auto& p = h.Player();
  eng::GameObject* o = SpawnSkill("FireOrbBlue", {0.7f, 1.1f, 0});
  auto* orb = o->GetComponent<FireOrb>();
  orb->TargetMask = h.World().Controller->enemyLayerMask;
  orb->SetDirect({1, 0, 0});
  orb->StartSkill(&p);
  double spawned = h.Scene().Time().Time();
  ASSERT_TRUE(h.RunUntil([&] { return orb->hitTime >= 6; }, 3));
  // 0.6 s plus five steps of 0.1 s gives 1.1 s. The tolerance is smaller than one step, so a count
  // that is one step early or late fails.
  EXPECT_NEAR(h.Scene().Time().Time() - spawned, 1.1, 0.06) << "0.6 s of start and five ticks";
  EXPECT_FALSE(orb->isHit);
}

TEST(BigMoves, BulletStormStyleTwoPutsTwentyBulletsOfThirtyOutWithinATenth) {
  GameHarness h(GameHarness::Strip(1));
  h.FaceFirstEnemy(8);
  // Spawned counts only bullets still out, and one that hit something would go back to the pool.
  // The enemy is kept eight units away from the rings.
  auto& p = h.Player();
  const eng::ObjectTemplate& bullet = *GameReferences::Instance->PlayerBulletPrefab;
  eng::GameObject* o = SpawnSkill("BulletStorm2", p.GetTransform().Position());
  auto* storm = o->GetComponent<UltimateS2>();
  ASSERT_EQ(storm->Type, EUltimateS2::Style2);
  // Opened before StartSkill, because the first ring is spawned inside that call and would
  // otherwise be missing from the trace.
  TraceFile trace("bigmoves");
  storm->StartSkill(&p);
  EXPECT_EQ(Spawned(bullet), 10) << "the first ring at once";
  h.RunSeconds(0.1);
  // One more tick, so that rounding in the summed tick times cannot leave the second ring just
  // short of its moment.
  h.Tick();
  EXPECT_EQ(Spawned(bullet), 20);
  h.Tick(5);
  EXPECT_EQ(Spawned(bullet), 20) << "two rings only";
  // Every bullet carries 30 as a player bullet, in ten directions 36 degrees apart.
  int bullets = 0;
  for (const auto& ev : trace.Events("projectile_spawn")) {
    ++bullets;
    EXPECT_FLOAT_EQ(ev["damage"].get<float>(), 30);
    float a = std::atan2(ev["dy"].get<float>(), ev["dx"].get<float>()) * 180.f / 3.14159265f;
    // Adding 360 makes the angle positive before the remainder is taken: -72 becomes 288, which
    // leaves 0. Rounding can also leave a value just under 36, so both ends of the range are
    // accepted.
    float k = std::fmod(a + 360.f, 36.f);
    EXPECT_TRUE(k < 0.01f || k > 35.99f) << a;
  }
  EXPECT_EQ(bullets, 20);
}

TEST(BigMoves, PlayerBulletFliesThroughAKnockedDownEnemyAndStopsInAStandingOne) {
  for (bool knockedDown : {true, false}) {
    GameHarness h(GameHarness::Strip(1));
    h.FaceFirstEnemy(3);
    auto& p = h.Player();
    auto& e = h.EnemyAt(0);
    e.CharacterHp->MaxHp = e.CharacterHp->CurHp = 1000;
    eng::GameObject* o = KiBlast::Fire(p, 10);
    ASSERT_NE(o, nullptr);
    auto* b = o->GetComponent<Bullet>();
    ASSERT_TRUE(b->isPlayerBullet);
    bool passed = false, hit = false;
    for (int i = 0; i < 60; ++i) {
      // Flag and position are set again before each tick, so neither getting up nor being pushed
      // can change the scene while the bullet flies.
      if (knockedDown) e.IsKnowdown = true;
      e.SetPosition({3, 0, 0});
      h.Tick();
      if (e.CharacterHp->CurHp < 1000) hit = true;
      // The enemy is held at x = 3, so a bullet beyond 4 has clearly gone past it.
      if (o->IsActiveSelf() && o->GetTransform().Position().x > 4) passed = true;
    }
    if (knockedDown) {
      EXPECT_FALSE(hit) << "a knocked-down enemy is not hurt";
      EXPECT_TRUE(passed) << "the bullet flies on";
    } else {
      EXPECT_TRUE(hit);
      // Exactly one hit of 10; a bullet that struck on two ticks would leave 980.
      EXPECT_FLOAT_EQ(e.CharacterHp->CurHp, 990);
      EXPECT_FALSE(passed) << "the bullet stops in the enemy";
      EXPECT_FALSE(o->IsActiveSelf());
    }
  }
}

TEST(BigMoves, AKiBoltFliesInItsShootersKiColourAndAPooledOneForgetsIt) {
  GameHarness h(GameHarness::Strip(1));
  h.FaceFirstEnemy(3);
  auto& p = h.Player();
  auto& traits = GameReferences::Instance->SkinTraits;
  GameReferences::SkinTrait green;
  green.HasKiColor = true;
  green.KiColor = {0.2f, 1, 0.4f, 1};
  // The colour is stored under the player's own Than value and must be there before the shot is
  // fired.
  traits[p.CharacterInfor.Attackment.Than] = green;
  // Gives null both when the bolt or its tail is missing and when the tail has no sprite, so one
  // check covers all three.
  auto tailOf = [](eng::GameObject* o) {
    eng::GameObject* tail = o ? o->Find("Tail") : nullptr;
    return tail ? tail->GetComponent<eng::SpriteRenderer>() : nullptr;
  };
  eng::GameObject* first = KiBlast::Fire(p, 10);
  eng::SpriteRenderer* tail = tailOf(first);
  ASSERT_NE(tail, nullptr);
  EXPECT_FLOAT_EQ(tail->Tint.r, 0.2f);
  EXPECT_FLOAT_EQ(tail->Tint.g, 1);
  const eng::Color halo = first->GetComponent<eng::SpriteRenderer>()->Tint;
  EXPECT_FLOAT_EQ(halo.b, 0.4f);
  EXPECT_LT(halo.a, 1) << "the halo keeps its own softness";
  // The same bolt back from the pool for a shooter without a colour takes its side's again.
  GamePool::ObjPool->Despawn(first);
  traits.erase(p.CharacterInfor.Attackment.Than);
  eng::GameObject* second = KiBlast::Fire(p, 10);
  // The pool must hand back the very same object. With a new one, the checks below would say
  // nothing about a colour left over from the last shot.
  ASSERT_EQ(second, first);
  EXPECT_NE(tailOf(second)->Tint.r, 0.2f);
  EXPECT_GT(tailOf(second)->Tint.b, tailOf(second)->Tint.r) << "the player's side is blue";
}

TEST(BigMoves, NormalSkillFiresAKiBlastForTwentyKi) {
  GameHarness h(GameHarness::Strip(1));
  h.FaceFirstEnemy(3);
  auto& p = h.Player();
  auto& e = h.EnemyAt(0);
  p.CharacterHp->CurKi = 30;
  float hp = e.CharacterHp->CurHp;
  h.Press("NormalSkill");
  h.Tick(2);
  EXPECT_NEAR(p.CharacterHp->CurKi, 10, 1e-4);
  ASSERT_TRUE(h.RunUntil([&] { return e.CharacterHp->CurHp < hp; }, 1));
  // The first shot has to be over before the next press, or the state check at the end could still
  // see this one.
  EXPECT_TRUE(h.RunUntil([&] { return p.characterState != CharacterState::NormalSkill; }, 1));
  p.CharacterHp->CurKi = 19;
  h.Press("NormalSkill");
  h.Tick(2);
  EXPECT_NE(p.characterState, CharacterState::NormalSkill) << "19 ki fires nothing";
  EXPECT_NEAR(p.CharacterHp->CurKi, 19, 1e-4);
}

TEST(BigMoves, KidUltimateDropsTheStickAndStrikesAfterPointEightSeconds) {
  GameHarness h(GameHarness::Strip(1));
  h.FaceFirstEnemy(1.2f);
  auto& p = h.Player();
  auto& e = h.EnemyAt(0);
  e.CharacterHp->MaxHp = e.CharacterHp->CurHp = 1000;
  // Set before the press, so that the ultimate started by it is the kid's.
  p.IsTorvikKid = true;
  p.CharacterHp->CurKi = 60;
  h.Press("Ultimate");
  h.Tick(2);
  ASSERT_EQ(p.characterState, CharacterState::Ulitimate);
  double start = h.Scene().Time().Time();
  ASSERT_TRUE(h.RunUntil([&] { return e.CharacterHp->CurHp < 1000; }, 2));
  EXPECT_NEAR(h.Scene().Time().Time() - start, 0.8, 0.05);
  // A single blow of 50. The check comes on the first tick with any loss, so later strikes are not
  // covered.
  EXPECT_FLOAT_EQ(e.CharacterHp->CurHp, 950);
}

}  // namespace
}  // namespace torvik::testing
