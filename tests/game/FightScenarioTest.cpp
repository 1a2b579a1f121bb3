// Scenario tests of the fight through the whole booted game: what a player feels.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "engine/camera/CameraController.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/pool/ObjectPool.h"
#include "game/boot/PlainStripLevel.h"
#include "game/core/GameController.h"
#include "game/core/GamePool.h"
#include "game/core/GameReferences.h"
#include "game/fighters/AnimController.h"
#include "game/fighters/CharacterHp.h"
#include "game/fighters/DropItem.h"
#include "game/fighters/Enemy.h"
#include "game/fighters/PlayerController.h"

namespace torvik::testing {
namespace {

// Puts the first enemy right in front of the player, both on y = 0.
void Face(GameHarness& h, float dx = 1.0f) {
  // One tick runs before the move, and one after it so that the fight has run with the new places
  // before the test goes on. A negative dx puts the enemy on the player's left.
  h.Tick();
  h.Player().SetPosition({0, 0, 0});
  h.EnemyAt(0).SetPosition({dx, 0, 0});
  h.Tick();
}

// Each attack is measured from outside: its clip name is read two ticks after the press, and its
// damage is the drop in the enemy's hit points by the time the player leaves AttackCombo.
TEST(FightScenario, FourConnectedAttacksPlayTheChainAndTheFourthKnocksDown) {
  GameHarness h(GameHarness::Strip(1));
  Face(h);
  auto& p = h.Player();
  auto& e = h.EnemyAt(0);
  // Plenty of hit points keep a death from cutting the chain short.
  e.CharacterHp->MaxHp = e.CharacterHp->CurHp = 1000;
  std::vector<std::string> played;
  std::vector<float> damage;
  for (int i = 0; i < 4; ++i) {
    float before = e.CharacterHp->CurHp;
    h.Press("Attack");
    h.Tick(2);
    played.emplace_back(p.AnimController->CurrentAnimName());
    ASSERT_TRUE(h.RunUntil([&] { return p.characterState != CharacterState::AttackCombo; }, 3));
    damage.push_back(before - e.CharacterHp->CurHp);
    e.SetPosition({1.0f, 0, 0});  // keep it in reach after pushes
    // Polled for a moment, because the flag need not be up yet on the tick the attack state ends.
    if (i == 3) {
      EXPECT_TRUE(h.RunUntil([&] { return e.IsKnowdown; }, 0.2)) << "the fourth attack knocks down";
    }
  }
  // The vectors must match in length too, so the fighter's list has to hold exactly the four
  // attacks played.
  const auto& base = p.AnimController->BaseAttacks;
  EXPECT_EQ(played, std::vector<std::string>(base.begin(), base.end()));
  // The hit uses the index after it advanced: attack 1 deals entry 1's damage, attack 4 entry 0's.
  const auto& infos = p.CharacterInfor.AttackInfors;
  float firstHit = static_cast<float>(infos[1].Dame);
  EXPECT_GE(damage[0], firstHit);
  // An attack may land several hits, so the total only has to be a whole multiple of the entry's
  // damage. If the entry were 5, a total of 5, 10 or 15 would pass and 7 would fail.
  EXPECT_EQ(std::fmod(damage[0], firstHit), 0.f);
}

// Two presses are made per case, and ComboIndex after the second tells what happened: 2 means both
// attacks advanced one chain, 1 means the second began a new chain, and 0 means that with nobody
// in reach the index did not move on.
TEST(FightScenario, ComboResets) {
  struct Case {
    const char* name;
    float enemyDx;   // where the enemy stands
    double pause;    // between the two presses
    int indexAfter;  // ComboIndex after the second press
  };
  const Case cases[] = {
      {"no enemy in reach restarts at attack 1", 6.0f, 0.0, 0},
      {"a pause of over 1 s restarts the chain", 1.0f, 1.6, 1},
      {"a short pause advances the chain", 1.0f, 0.05, 2},
  };
  for (const Case& c : cases) {
    GameHarness h(GameHarness::Strip(1));
    Face(h, c.enemyDx);
    auto& p = h.Player();
    h.EnemyAt(0).CharacterHp->CurHp = h.EnemyAt(0).CharacterHp->MaxHp = 1000;
    h.Press("Attack");
    h.Tick(2);
    h.RunUntil([&] { return p.characterState != CharacterState::AttackCombo; }, 3);
    // The pause is counted from the end of the first attack, not from its press.
    h.RunSeconds(c.pause);
    // The first attack may have pushed the enemy, so it is put back at the distance the case asks
    // for.
    h.EnemyAt(0).SetPosition({c.enemyDx, 0, 0});
    h.Press("Attack");
    h.Tick(2);
    EXPECT_EQ(p.ComboIndex, c.indexAfter) << c.name;
  }
}

TEST(FightScenario, GuardTurnsToTheAttackerAndTakesNoDamage) {
  for (float side : {1.f, -1.f}) {
    GameHarness h(GameHarness::Strip(1));
    Face(h, side);
    auto& p = h.Player();
    // Both runs start facing right, so the run with the attacker at -1 is the one that proves the
    // turn.
    p.SetFacingRight();
    h.Hold("Guard");
    h.Tick(3);
    ASSERT_TRUE(p.IsBlockAttack);
    float hp = p.CharacterHp->CurHp;
    auto& e = h.EnemyAt(0);
    p.TakeDam(10, false, e.GetTransform().Position(), &e, DamSource::NormalDam);
    EXPECT_EQ(p.CharacterHp->CurHp, hp) << "side " << side;
    EXPECT_EQ(p.IsFacingLeft, side < 0) << "turns to the attacker";
    EXPECT_FALSE(p.IsTakeDam);
    h.Release("Guard");
    h.Tick(2);
    EXPECT_FALSE(p.IsBlockAttack) << "releasing Guard ends the guard";
  }
}

TEST(FightScenario, DashNeedsTheDashKiAndTeleportCostsFifty) {
  struct Case {
    const char* name;
    float ki;
    bool afterKnockdown;
    bool dashes;
    float kiAfter;
    bool teleports;
  };
  // A plain dash takes 30 - 20 = 10. The teleport needs only the same 20 ki to start, but takes
  // 50, and 30 - 50 stops at 0 instead of going negative.
  const Case cases[] = {
      {"10 ki: nothing, the state stays Dash", 10, false, false, 10, false},
      {"30 ki: a plain dash costs 20", 30, false, true, 10, false},
      {"30 ki after a knockdown: a teleport costing 50, gated by 20", 30, true, true, 0, true},
  };
  for (const Case& c : cases) {
    GameHarness h(GameHarness::Strip(1));
    Face(h);
    auto& p = h.Player();
    auto& e = h.EnemyAt(0);
    e.CharacterHp->CurHp = e.CharacterHp->MaxHp = 1000;
    if (c.afterKnockdown) {
      // Sets up the moment after a knockdown by hand: a victim on record and a combo time of now
      // are what turn the next dash into a teleport.
      p.lastHitTransform.Set(&e);
      p.LastTimeCombo = p.Now();
    }
    p.CharacterHp->CurKi = c.ki;
    h.Press("Dash");
    h.Tick(2);
    // Either flag shows that the press was accepted; the check on IsTeleAttack below tells the two
    // moves apart.
    EXPECT_EQ(p.IsDash || p.IsTeleAttack, c.dashes) << c.name;
    EXPECT_FLOAT_EQ(p.CharacterHp->CurKi, c.kiAfter) << c.name;
    EXPECT_EQ(p.IsTeleAttack, c.teleports) << c.name;
    if (!c.dashes) {
      EXPECT_EQ(p.characterState, CharacterState::Dash) << c.name;
    }
    if (c.teleports) {
      bool struck = h.RunUntil([&] { return e.IsKnowdown2; }, 2);
      EXPECT_TRUE(struck) << "the strike's first hit knocks the victim down again";
      float dx = std::fabs(p.GetTransform().Position().x - e.GetTransform().Position().x);
      EXPECT_LE(dx, 1.5f) << "the attacker lands beside its victim";
    }
  }
}

TEST(FightScenario, ADashCutShortByAFreezeEndsAndBlowsLandAgain) {
  // A freeze mid-dash used to leave the dash flag set for good: every later blow slipped off the
  // fighter and every later dash was refused, so an enemy frozen mid-dash could never be beaten.
  GameHarness h(GameHarness::Strip(1));
  Face(h, 3.f);
  auto& p = h.Player();
  auto& e = h.EnemyAt(0);
  e.CharacterHp->CurHp = e.CharacterHp->MaxHp = 1000;
  // Well above the 20 ki a plain dash costs, so the dash cannot be refused for want of ki.
  p.CharacterHp->CurKi = 100;
  h.Press("Dash");
  h.Tick(2);
  ASSERT_TRUE(p.IsDash);
  p.IsFreeze = true;
  h.Tick(3);
  // Checked while the fighter is still frozen: the flag has to fall with the freeze itself, not
  // wait for the thaw.
  EXPECT_FALSE(p.IsDash) << "the freeze ends the dash";
  p.IsFreeze = false;
  ASSERT_TRUE(h.RunUntil([&] { return !p.IsDash && p.characterState != CharacterState::Dash; }, 3))
      << "the dash flag does not outlive the dash";
  const float before = p.CharacterHp->CurHp;
  p.TakeDam(10, false, e.GetTransform().Position(), &e, DamSource::NormalDam);
  EXPECT_TRUE(p.IsTakeDam) << "a blow lands again";
  // The reaction flag is up as soon as TakeDam returns, while the hit points are given three ticks
  // before they are compared.
  h.Tick(3);
  EXPECT_LT(p.CharacterHp->CurHp, before);
}

TEST(FightScenario, AKnockdownHitOnALyingEnemyBreaksTheKnockdown) {
  GameHarness h(GameHarness::Strip(1));
  Face(h);
  auto& p = h.Player();
  auto& e = h.EnemyAt(0);
  e.CharacterHp->CurHp = e.CharacterHp->MaxHp = 1000;
  e.TakeDam(5, true, p.GetTransform().Position(), &p, DamSource::NormalDam);
  h.Tick(5);
  ASSERT_TRUE(e.IsKnowdown);
  // The same blow as before, but it now meets an enemy already lying, which is the case under
  // test.
  e.TakeDam(5, true, p.GetTransform().Position(), &p, DamSource::NormalDam);
  EXPECT_TRUE(e.BreakKnockout);
  // The push is only bounded, from 50 to 59, and the absolute value leaves its direction open.
  float speed = std::fabs(e.Rigid->Velocity().x);
  EXPECT_GE(speed, 50.f);
  EXPECT_LE(speed, 59.f);
}

TEST(FightScenario, UltimateDamageWithoutKnockdownCannotKill) {
  GameHarness h(GameHarness::Strip(1));
  Face(h);
  auto& p = h.Player();
  auto& e = h.EnemyAt(0);
  // The blow is 5 more than the hit points left, so only the rule for ultimate damage without a
  // knockdown keeps the enemy alive.
  e.TakeDam(e.CharacterHp->CurHp + 5, false, p.GetTransform().Position(), &p.GetTransform(),
            DamSource::UltimateDam);
  EXPECT_FALSE(e.IsDead);
  EXPECT_LE(e.CharacterHp->CurHp, 0.f);
  h.RunSeconds(1.5);
  // One point is enough: the hit points are already at zero or less, and a normal blow does kill
  // there.
  e.TakeDam(1, false, p.GetTransform().Position(), &p, DamSource::NormalDam);
  EXPECT_TRUE(e.IsDead) << "the next melee hit kills";
}

TEST(FightScenario, ForcedKillAndSlotsAreReleasedOnce) {
  GameHarness h(GameHarness::Strip(1));
  Face(h);
  auto& e = h.EnemyAt(0);
  e.SetCharacterToAttackState();
  ASSERT_EQ(GameController::NumEnemyInAttack, 1);
  // Ultimate damage without a knockdown empties the hit points but does not kill, so the enemy
  // still holds its slot and the death comes from ForceDead alone.
  e.TakeDam(e.CharacterHp->CurHp + 1, false, {}, &h.Player().GetTransform(),
            DamSource::UltimateDam);
  ASSERT_FALSE(e.IsDead);
  e.ForceDead();
  EXPECT_TRUE(e.IsDead);
  EXPECT_EQ(GameController::NumEnemyInAttack, 0);
  // Removal comes after the slot was given back, so the count must stay at 0 and not drop to -1.
  e.RemoveCharacter();
  EXPECT_EQ(GameController::NumEnemyInAttack, 0) << "never released twice";
}

// The crowd rule: a hit makes a third of its victims take a slot, but never past the two slots,
// and a fighter asking twice holds one.
TEST(FightScenario, HitsNeverHandOutMoreAttackSlotsThanThereAre) {
  GameHarness h(GameHarness::Strip(3));
  Face(h);
  auto& p = h.Player();
  h.EnemyAt(0).SetCharacterToAttackState();
  h.EnemyAt(0).SetCharacterToAttackState();
  ASSERT_EQ(GameController::NumEnemyInAttack, 1) << "one fighter, one slot";
  h.EnemyAt(1).SetCharacterToAttackState();
  ASSERT_EQ(GameController::NumEnemyInAttack, 2);
  auto& third = h.EnemyAt(2);
  // Enough to outlast the 80 one-point hits the two rounds below can deal.
  third.CharacterHp->CurHp = third.CharacterHp->MaxHp = 100000;
  // Stops as soon as the victim takes a slot, so hits is an upper limit.
  auto hitUntilASlot = [&](int hits) {
    for (int i = 0; i < hits && !third.IsInAttack; ++i)
      third.TakeDam(1, false, p.GetTransform().Position(), &p, DamSource::NormalDam);
  };
  // At 31 in 100 a hit, 40 independent misses in a row have a chance of 0.69^40, about 4 in ten
  // million. If the limit of two slots did not hold, this round would almost surely show it.
  hitUntilASlot(40);
  EXPECT_FALSE(third.IsInAttack) << "40 hits at 31 in 100 each, and the slots are full";
  EXPECT_EQ(GameController::NumEnemyInAttack, 2);

  h.EnemyAt(1).ReleaseAttackSlot();
  // By the same odds, a slot left free is all but certain to be taken within 40 hits.
  hitUntilASlot(40);
  EXPECT_TRUE(third.IsInAttack) << "with a slot free, a hit still wakes the victim";
  EXPECT_EQ(GameController::NumEnemyInAttack, 2);
}

TEST(FightScenario, ACounteredAttackerIsThrownAwayFromTheDefender) {
  for (float side : {-1.f, 1.f}) {
    GameHarness h(GameHarness::Strip(1));
    Face(h, side);
    auto& p = h.Player();
    auto& e = h.EnemyAt(0);
    // The counter stance is set directly, with exactly the 20 ki it costs, so paying for it leaves
    // 0.
    e.characterState = CharacterState::CounterPrepare;
    e.CharacterHp->CurKi = 20;
    e.CheckFacing(p.GetTransform().Position());
    if (side < 0)
      p.SetFacingLeft();
    else
      p.SetFacingRight();
    // Calls the player's hit check itself, without playing an attack, so the throw comes from this
    // one blow.
    p.CheckComboHit(false, 0, false, false);
    EXPECT_FLOAT_EQ(e.CharacterHp->CurKi, 0) << "the defender pays 20 ki";
    float vx = p.Rigid->Velocity().x;
    EXPECT_NEAR(std::fabs(vx), 40.f, 0.01f);
    // The push has the opposite sign to side: about -40 with the defender at 1, and about 40 with
    // it at -1.
    EXPECT_LT(vx * side, 0) << "pushed away from the defender, side " << side;
  }
}

TEST(FightScenario, DroppedItemBouncesFiveTimesThenIsCollected) {
  GameHarness h(GameHarness::Strip(1));
  Face(h, 4);
  auto* refs = GameReferences::Instance;
  eng::GameObject* o = GamePool::EffectPool->Spawn(refs->CoinItem, {-3, 2, 0});
  auto* item = o->GetComponent<DropItem>();
  item->Init({-3, 2, 0}, {-3, 0.5f, 0});
  bool settled = h.RunUntil([&] { return item->IsActive(); }, 10);
  ASSERT_TRUE(settled) << "y " << o->GetTransform().Position().y << " landings " << item->Landings;
  EXPECT_EQ(item->Landings, 6) << "five bounces, collectable on the sixth landing";
  int coins = h.World().Controller->CurCoin;
  // The player has stood at x = 0 until now, three units from the item, and steps onto it only
  // once it can be collected.
  h.Player().SetPosition({item->GetTransform().Position().x, 0.5f, 0});
  h.Tick(2);
  EXPECT_EQ(h.World().Controller->CurCoin, coins + 2);
  // Collecting must also hand the object back to the pool.
  EXPECT_FALSE(GamePool::EffectPool->IsSpawned(o));
}

TEST(FightScenario, FullKiAuraOnlyOnOvershoot) {
  GameHarness h(GameHarness::Strip(1));
  h.Tick();
  auto& p = h.Player();
  auto& hp = *p.CharacterHp;
  // From 0.2 below the maximum, a gain of 0.2 just reaches it. From 0.1 below, the same gain goes
  // 0.1 over, which lights the aura while the surplus is cut off.
  hp.CurKi = hp.MaxKi - 0.2f;
  hp.AddKi(0.2f);
  EXPECT_FALSE(p.EffectSuper->IsActiveSelf()) << "landing on the maximum shows no aura";
  hp.CurKi = hp.MaxKi - 0.1f;
  hp.AddKi(0.2f);
  EXPECT_TRUE(p.EffectSuper->IsActiveSelf());
  EXPECT_EQ(hp.CurKi, hp.MaxKi);
  hp.SubKi(500);
  EXPECT_EQ(hp.CurKi, 0);
  EXPECT_FALSE(p.EffectSuper->IsActiveSelf());
}

TEST(FightScenario, HoldingGongGainsKiOnlyAfterTheChargeAnimation) {
  GameHarness h(GameHarness::Strip(1));
  h.Tick();
  auto& p = h.Player();
  float ki = p.CharacterHp->CurKi;
  h.Hold("Gong");
  h.Tick(2);
  float charge = p.AnimController->GetAnimLeng(p.anim.charge);
  // The checks follow the fighter's own clip length. With a clip of 1 s they would fall about 0.8
  // s and 1.5 s into the charge, on either side of its end.
  h.RunSeconds(charge * 0.8);
  EXPECT_FLOAT_EQ(p.CharacterHp->CurKi, ki) << "no ki before the charge animation has played";
  h.RunSeconds(charge * 0.2 + 0.5);
  EXPECT_GT(p.CharacterHp->CurKi, ki + 5);
  EXPECT_TRUE(p.EffectActiveSuper->IsActiveSelf());
}

TEST(FightScenario, SlowMotionRunsOnUnscaledTime) {
  struct Probe {
    double at;    // unscaled seconds after the (last) call
    float scale;  // expected time scale
  };
  GameHarness h(GameHarness::Strip(1));
  h.Tick();
  auto& clock = h.Scene().Time();
  auto* gc = h.World().Controller;
  gc->SlowAndZoomCameraEffect();
  double t0 = h.UnscaledNow();
  const Probe probes[] = {{0.25, 0.1f}, {0.9, 0.1f}, {1.35, 1.f}};
  for (const Probe& pr : probes) {
    // Runs only what is left until the probe: after the one at 0.25, the one at 0.9 needs another
    // 0.65 s. Unscaled time is used because the effect slows the scene's own clock to a tenth.
    h.RunSeconds(t0 + pr.at - h.UnscaledNow());
    EXPECT_NEAR(clock.TimeScale(), pr.scale, 0.01) << "at " << pr.at;
  }
  // A second call 0.5 s after a first restarts the effect: the slow phase ends 1.2 s after it.
  gc->SlowAndZoomCameraEffect();
  h.RunSeconds(0.5);
  gc->SlowAndZoomCameraEffect();
  double t1 = h.UnscaledNow();
  // This is 1.6 s after the first call, when an effect that had not been restarted would be over,
  // so a scale below 1 proves the restart.
  h.RunSeconds(t1 + 1.1 - h.UnscaledNow());
  EXPECT_LT(clock.TimeScale(), 1.f);
  // 1.1 + 0.15 = 1.25 s after the second call, just past the end of the slow phase.
  h.RunSeconds(0.15);
  EXPECT_NEAR(clock.TimeScale(), 1.f, 0.01);
  EXPECT_NEAR(gc->Camera()->Camera().FieldOfView, gc->DefaulCamera, 0.01);
}

TEST(FightScenario, ComboCountFallsToZeroTwoSecondsAfterTheLastHit) {
  GameHarness h(GameHarness::Strip(1));
  h.Tick();
  auto& p = h.Player();
  std::vector<int> seen;
  GameController::OnComboValueChanged.push_back([&](int v) { seen.push_back(v); });
  p.OnComboHit();
  h.RunSeconds(1.9);
  p.OnComboHit();
  // Now 3.8 s after the first hit but 1.9 s after the second, so the count survives only because
  // the later hit began the wait anew.
  h.RunSeconds(1.9);
  EXPECT_EQ(GameController::ComboCount(), 2) << "hits 1.9 s apart keep the count";
  // Brings the wait to 2.1 s, just over the limit.
  h.RunSeconds(0.2);
  EXPECT_EQ(GameController::ComboCount(), 0);
  EXPECT_EQ(seen, (std::vector<int>{1, 2})) << "a reset to 0 tells nobody";
}

TEST(FightScenario, ModeHpFollowsTheMode) {
  struct Case {
    GameMode mode;
    float hp;
  };
  for (Case c : {Case{GameMode::StoryMode, 200}, Case{GameMode::Tournament, 600},
                 Case{GameMode::Venus, 500}, Case{GameMode::Training, 200}}) {
    GameHarness h(GameHarness::Strip(1));
    // The mode has to be in place before StartGame, which sets the player's hit points by it.
    h.World().Controller->GameMode = c.mode;
    h.World().Controller->StartGame();
    EXPECT_EQ(h.Player().CharacterHp->MaxHp, c.hp);
    EXPECT_EQ(h.Player().CharacterHp->CurHp, c.hp);
    EXPECT_EQ(GameController::GameState, GameState::Playing);
  }
}

TEST(FightScenario, ThePlayerDiesAndIsRevivedAsTheApe) {
  GameHarness h(GameHarness::Strip(1));
  Face(h);
  auto& p = h.Player();
  auto& e = h.EnemyAt(0);
  p.TakeDam(p.CharacterHp->CurHp + 1, false, e.GetTransform().Position(), &e, DamSource::NormalDam);
  ASSERT_TRUE(p.IsDead);
  // Stops 0.1 s short of the check, to show that the fight does not end early.
  h.RunSeconds(2.9);
  EXPECT_EQ(GameController::GameState, GameState::Playing) << "the game-over check waits 3 s";
  ASSERT_TRUE(h.RunUntil([&] { return GameController::GameState == GameState::Gameover; }, 1));
  // The flag has to be seen rising before it falls: waiting only for it to be false would succeed
  // at once, before the revival had begun.
  ASSERT_TRUE(h.RunUntil([&] { return p.IsRevive; }, 3));
  ASSERT_TRUE(h.RunUntil([&] { return !p.IsRevive; }, 2));
  EXPECT_TRUE(p.IsMonkey);
  EXPECT_NEAR(p.GetTransform().LocalScale().x, 1.3f, 0.01f);
  EXPECT_EQ(p.CharacterHp->CurHp, p.CharacterHp->MaxHp);
}

TEST(FightScenario, SameSeedAndScriptGiveTheSameFight) {
  // Each call boots its own game with seed 42 and presses the same controls after the same waits.
  auto run = [] {
    GameHarness h(GameHarness::Strip(1, 0), 42);
    Face(h);
    for (int i = 0; i < 6; ++i) {
      h.Press("Attack");
      h.RunSeconds(0.45);
    }
    h.Press("Dash");
    h.RunSeconds(2);
    auto& e = h.EnemyAt(0);
    return std::vector<float>{e.CharacterHp->CurHp, e.GetTransform().Position().x,
                              h.Player().GetTransform().Position().x,
                              h.Player().CharacterHp->CurKi};
  };
  // The floats are compared exactly, with no tolerance, so even a tiny drift in damage, position
  // or ki fails.
  EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace torvik::testing
