// The strip's boxes, barrels and traps through the whole booted game: where a level's features
// place them, how they break and drop, whom a barrel blast reaches, and when traps strike.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "../GameHarness.h"
#include "HazardLevelFight.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameConfig.h"
#include "game/core/GameController.h"
#include "game/core/GamePool.h"
#include "game/core/GameReferences.h"
#include "game/fighters/CharacterHp.h"
#include "game/fighters/Enemy.h"
#include "game/fighters/PlayerController.h"
#include "game/hazards/BarrelObj.h"
#include "game/hazards/Box.h"
#include "game/hazards/HazardFeatures.h"
#include "game/hazards/HoldTrap.h"
#include "game/hazards/RollBarrel.h"
#include "game/levels/LevelManager.h"

namespace torvik::testing {
namespace {

// One wave whose only entry comes far too late to matter, unless `enemies` come at once.
LevelInfor QuietLevel(int enemies = 0) {
  LevelInfor l;
  WaveInfor w{true, {}};
  EnemyInfor e;
  // Inside this unnamed namespace the function hides the header's QuietLevel(), so calls without
  // an argument land here too. The max keeps one entry in the wave even for 0: QuietLevel() gives
  // one enemy with delay 1000, QuietLevel(1) one with delay 0.
  e.Delay = enemies > 0 ? 0 : 1000;
  for (int i = 0; i < std::max(1, enemies); ++i) w.Enemies.push_back(e);
  l.Waves.push_back(w);
  return l;
}

// Adds the two things a hazard test needs by hand: objects out of ObjPool, and something for a
// blow to come from.
class HazardFight : public HazardLevelFight {
 public:
  using HazardLevelFight::HazardLevelFight;
  // Null when the pool gives no object or the object lacks a T, so callers assert on the result
  // before using it.
  template <class T>
  T* Spawn(const eng::ObjectTemplate& t, eng::Vec3 p) {
    return SpawnFrom<T>(GamePool::ObjPool, t, p);
  }
  // Makes a new bare scene object per call, to be passed as the source of a blow. Where it stands
  // matters: a barrel picks its hit animation by the side the source is on.
  eng::Transform& At(eng::Vec3 p) {
    eng::GameObject* o = h.Scene().CreateObject("Striker");
    o->GetTransform().SetPosition(p);
    return o->GetTransform();
  }
};

// Leaves out references whose object is gone and keeps the order of the rest, which the placement
// tests rely on when they index by kind.
std::vector<eng::GameObject*> Live(const std::vector<eng::PooledRef>& refs) {
  std::vector<eng::GameObject*> out;
  for (const auto& r : refs)
    if (eng::GameObject* o = r.Get()) out.push_back(o);
  return out;
}

// ---- placement ----

TEST(HazardPlacement, BarrelsComeInOrderAndStandInsideTheArea) {
  LevelInfor l = QuietLevel();
  l.IsBarrel = true;
  l.NumberOfNormalBarrel = 2;
  l.NumberOfRedBarrel = 1;
  l.NumberOfBlueBarrel = 2;
  HazardFight f(l);
  f.h.Tick();  // the idle animation starts with the barrel's first frame
  auto barrels = Live(f.hz().Barrels);
  // 2 normal, 1 red and 2 blue make 5, in that order: indices 0 and 1 are plain, 2 is fire, 3 and
  // 4 are ice.
  ASSERT_EQ(barrels.size(), 5u);
  EXPECT_NE(barrels[0]->GetComponent<Box>(), nullptr);
  EXPECT_NE(barrels[1]->GetComponent<Box>(), nullptr);
  ASSERT_NE(barrels[2]->GetComponent<BarrelObj>(), nullptr);
  EXPECT_EQ(barrels[2]->GetComponent<BarrelObj>()->barelType, BarrelType::Fire);
  for (int i : {3, 4}) {
    ASSERT_NE(barrels[i]->GetComponent<BarrelObj>(), nullptr);
    EXPECT_EQ(barrels[i]->GetComponent<BarrelObj>()->barelType, BarrelType::Ice);
    EXPECT_EQ(barrels[i]->GetComponent<BarrelObj>()->CurrentAnim(), "ice_barrel_idle");
  }
  const float right = f.lm().RightBoundBox->GetTransform().Position().x;
  const GameConfig& c = *GameConfig::Instance;
  for (eng::GameObject* o : barrels) {
    const eng::Vec3 p = o->GetTransform().Position();
    // The barrels keep half a unit off the walls. Comparing the absolute x with the right wall
    // alone covers both sides as long as the area is centred on x = 0; the 1e-4 allows for float
    // rounding.
    EXPECT_LE(std::abs(p.x), right - 0.5f + 1e-4f);
    EXPECT_GE(p.y, c.BottomY + 0.3f - 1e-4f);
    EXPECT_LE(p.y, c.TopY - 0.3f + 1e-4f);
    EXPECT_NEAR(p.z, p.y / 100, 1e-5f) << "depth follows the height";
  }
}

TEST(HazardPlacement, EveryLevelGetsOneToThreeRandomBoxesOfBothKinds) {
  std::set<std::size_t> counts;
  int coloured = 0, plain = 0;
  // Box count and kinds are drawn from the fight's random numbers, so a separate fight is booted
  // per seed. The 24 seeds together must show the counts 1, 2 and 3 and nothing else.
  for (std::uint64_t seed = 1; seed <= 24; ++seed) {
    HazardFight f(QuietLevel(), seed);
    auto boxes = Live(f.hz().Boxes);
    counts.insert(boxes.size());
    // A box that carries a BarrelObj is a coloured barrel; without one it is a plain box.
    for (eng::GameObject* o : boxes) (o->GetComponent<BarrelObj>() ? coloured : plain)++;
  }
  EXPECT_EQ(counts, (std::set<std::size_t>{1, 2, 3}));
  EXPECT_GT(coloured, 0);
  EXPECT_GT(plain, coloured) << "three chances in five for a plain box";
}

TEST(HazardPlacement, TrapsOfEachKindLieApartInsideTheArea) {
  LevelInfor l = QuietLevel();
  l.IsSpikeTrapMap = true;
  l.AmoundOfSpikeTrap = 4;
  l.IsSpitFire = true;
  l.MaxAmountSpitFire = 3;
  HazardFight f(l);
  auto traps = Live(f.hz().Traps);
  ASSERT_EQ(traps.size(), 7u);
  // TrapsShort counts the traps that found no place. Zero here means that the 4 spikes and 3 fires
  // asked for were really laid, so the distances below are tested on the full set.
  EXPECT_EQ(f.hz().TrapsShort, 0);
  const float left = f.lm().LeftBoundBox->GetTransform().Position().x;
  const float right = f.lm().RightBoundBox->GetTransform().Position().x;
  const GameConfig& c = *GameConfig::Instance;
  for (std::size_t i = 0; i < traps.size(); ++i) {
    const auto* t = traps[i]->GetComponent<HoldTrap>();
    ASSERT_NE(t, nullptr);
    // The 3 fire traps take indices 0 to 2 and the 4 spikes 3 to 6; the pair loop below tells the
    // kinds apart by the same index.
    EXPECT_EQ(t->Look, i < 3 ? HoldTrap::Kind::Fire : HoldTrap::Kind::Spike)
        << "fire traps are placed first";
    const eng::Vec3 p = traps[i]->GetTransform().Position();
    EXPECT_GE(p.x, left + 1 - 1e-4f);
    EXPECT_LE(p.x, right - 1 + 1e-4f);
    EXPECT_GE(p.y, c.BottomY + 0.2f - 1e-4f);
    EXPECT_LE(p.y, c.TopY - 0.3f + 1e-4f);
    // Running j up to i takes each pair once.
    for (std::size_t j = 0; j < i; ++j) {
      if ((j < 3) != (i < 3)) continue;  // the two kinds are placed apart only among themselves
      const eng::Vec3 q = traps[j]->GetTransform().Position();
      EXPECT_GE(std::hypot(p.x - q.x, p.y - q.y), 1.f) << i << " and " << j;
    }
  }
}

TEST(HazardPlacement, CheckPositionMeasuresOnTheStripOnly) {
  const std::vector<eng::Vec3> placed{{0, 0, 0}, {3, 0, 5}};
  // Exactly the minimum distance is still accepted: the point lies 1 from the first and 2 from the
  // second placed one.
  EXPECT_TRUE(HazardFeatures::CheckPosition(placed, {1, 0, 0}, 1));
  // The distance is measured along the diagonal: hypot(0.6, 0.6) is about 0.85 and below 1,
  // although neither axis alone decides it.
  EXPECT_FALSE(HazardFeatures::CheckPosition(placed, {0.6f, 0.6f, 0}, 1));
  // On x and y this is 0.5 from the second point and so too near; counting the z difference of 5
  // would have let it pass.
  EXPECT_FALSE(HazardFeatures::CheckPosition(placed, {3, 0.5f, 0}, 1)) << "z is not counted";
  EXPECT_TRUE(HazardFeatures::CheckPosition({}, {0, 0, 0}, 1));
}

TEST(HazardPlacement, TooManyTrapsForTheAreaGiveFewerTrapsAndAWarning) {
  // An area of 4 x 1.5 units holds a handful of traps 1 unit apart, never fifty.
  eng::Random random(3);
  std::vector<eng::Vec3> out;
  // The bounds are the raw edges. With the margins checked in the trap test above, 1 at either
  // side, 0.2 at the bottom and 0.3 at the top, x is left with -2 to 2 and y with -0.8 to 0.7.
  HazardFeatures::PlaceApart(50, -3, 3, -1, 1, random, out);
  EXPECT_GT(out.size(), 3u);
  EXPECT_LT(out.size(), 20u);
  for (std::size_t i = 0; i < out.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      EXPECT_GE(std::hypot(out[i].x - out[j].x, out[i].y - out[j].y), 1.f);

  std::vector<std::string> warnings;
  // Has to be in place before the fight is made, because the fixture's constructor starts the
  // level and the traps are laid, and the warning logged, during that start.
  eng::Log::SetSink([&](eng::LogLevel level, std::string_view m) {
    if (level == eng::LogLevel::Warn) warnings.emplace_back(m);
  });
  LevelInfor l = QuietLevel();
  l.IsSpikeTrapMap = true;
  l.AmoundOfSpikeTrap = 400;
  HazardFight f(l);
  // Taken out again before the test ends: the sink holds a reference to the local list of
  // warnings, which would be gone for whatever is logged later.
  eng::Log::SetSink({});
  const int placed = static_cast<int>(Live(f.hz().Traps).size());
  EXPECT_GT(placed, 10);
  EXPECT_LT(placed, 400);
  // Placed and missing traps must add up to the 400 asked for, so none is lost without being
  // counted.
  EXPECT_EQ(f.hz().TrapsShort, 400 - placed);
  bool isNamed = false;
  for (const auto& w : warnings)
    isNamed |=
        w.find("level 1") != std::string::npos && w.find("AmoundOfSpikeTrap") != std::string::npos;
  EXPECT_TRUE(isNamed) << "the warning names the level and the field";
}

// ---- boxes ----

TEST(HazardBox, BreaksOnTheThirdBlowDroppingThreeCoinsAndLeaves) {
  HazardFight f(QuietLevel());
  Box* box = f.Spawn<Box>(f.refs().NormalBarrel, {5, 0, 0});
  ASSERT_NE(box, nullptr);
  eng::Transform& src = f.At({4, 0, 0});
  // DroppedCoins is a static counter that earlier tests may have raised, so only the difference is
  // checked.
  const int coins = BaseBarrel::DroppedCoins;
  box->TakeDam(10, src);
  box->TakeDam(10, src);
  EXPECT_EQ(box->AnimState(), "Hit");
  // Two blows of 10 leave the box standing and a third breaks it, so its hp lies above 20 and at
  // most at 30.
  EXPECT_TRUE(GamePool::ObjPool->IsSpawned(&box->GetGameObject()));
  EXPECT_EQ(BaseBarrel::DroppedCoins, coins);
  box->TakeDam(10, src);
  // No tick is run in between: the box goes back to the pool within the very call that breaks it.
  EXPECT_FALSE(GamePool::ObjPool->IsSpawned(&box->GetGameObject()));
  EXPECT_EQ(BaseBarrel::DroppedCoins, coins + 3);
}

TEST(HazardBox, TwoBreakingBlowsInOneFrameDropAndReturnOnce) {
  HazardFight f(QuietLevel());
  Box* box = f.Spawn<Box>(f.refs().NormalBarrel, {5, 0, 0});
  ASSERT_NE(box, nullptr);
  // Read after the spawn, when the box is already out, so its one return shows as exactly one more
  // free instance.
  const std::size_t freeBefore = GamePool::ObjPool->FreeCount(f.refs().NormalBarrel);
  const int coins = BaseBarrel::DroppedCoins, sticks = BaseBarrel::DroppedSticks;
  eng::Transform& src = f.At({4, 0, 0});
  box->TakeDam(50, src);
  // The box has already broken and gone back by now. These late blows stand for other hits landing
  // in the same frame and must neither drop nor return it again, which would put one object into
  // the pool twice.
  box->TakeDam(50, src);
  box->TakeDam(5, src);
  EXPECT_EQ(BaseBarrel::DroppedCoins, coins + 3);
  EXPECT_LE(BaseBarrel::DroppedSticks, sticks + 1);
  EXPECT_EQ(GamePool::ObjPool->FreeCount(f.refs().NormalBarrel), freeBefore + 1);
  // Switched on again from the pool it is whole and breakable once more.
  Box* again = f.Spawn<Box>(f.refs().NormalBarrel, {5, 0, 0});
  // The pool hands out the instance that was just returned, so the checks below really look at a
  // reused box and not at a fresh one.
  ASSERT_EQ(again, box);
  EXPECT_TRUE(again->IsLive());
  EXPECT_EQ(again->curHp, again->hp);
}

TEST(HazardBox, AboutOneBoxInFiveAlsoDropsAStick) {
  HazardFight f(QuietLevel());
  eng::Transform& src = f.At({0, 0, 0});
  const int sticks = BaseBarrel::DroppedSticks;
  for (int i = 0; i < 200; ++i) {
    Box* box = f.Spawn<Box>(f.refs().NormalBarrel, {2, 0, 0});
    ASSERT_NE(box, nullptr);
    // One blow of 100 breaks the box and sends it back at once, so the 200 rounds do not fill the
    // scene.
    box->TakeDam(100, src);
  }
  const int dropped = BaseBarrel::DroppedSticks - sticks;
  // One in five of 200 is 40 with a spread of about 5.7, so 20 and 65 lie well over three spreads
  // away. The fight's seed is fixed as well, which makes the count repeat from run to run.
  EXPECT_GT(dropped, 20);
  EXPECT_LT(dropped, 65);
}

TEST(HazardBox, ThePlayersComboHitsABoxInFrontOfIt) {
  HazardFight f(QuietLevel());
  f.PlacePlayer({0, 0, 0});
  f.h.Player().SetFacingRight();
  Box* box = f.Spawn<Box>(f.refs().NormalBarrel, {0.8f, 0, 0});
  ASSERT_NE(box, nullptr);
  f.h.Tick();
  const bool isHit = f.h.RunUntil(
      [&] {
        // Attack is pressed again at each check, so the combo goes on until a blow lands. A box
        // that has already broken counts as hit too, hence the test for IsLive before the hp.
        f.h.Press("Attack");
        return !box->IsLive() || box->curHp < box->hp;
      },
      4);
  EXPECT_TRUE(isHit) << "the attack box reaches barrels through the hook";
}

// ---- coloured barrels ----

TEST(HazardCover, APropInFrontOfThePlayerFadesWhileItCoversHimAndComesBackAfter) {
  HazardFight f(QuietLevel());
  const eng::ObjectTemplate* props[] = {&f.refs().NormalBarrel, &f.refs().NormalBarrel,
                                        &f.refs().RedBarrel};
  const eng::Vec3 at{5, -0.5f, 0};
  for (const eng::ObjectTemplate* t : props) {
    eng::GameObject* o = GamePool::ObjPool->Spawn(*t, at);
    ASSERT_NE(o, nullptr);
    // The sprite sits on a child object, and its tint alpha is what fades.
    eng::GameObject* picture = o->Find("Picture");
    ASSERT_NE(picture, nullptr);
    const eng::SpriteRenderer& sprite = *picture->GetComponent<eng::SpriteRenderer>();
    struct Case {
      eng::Vec3 Player;
      bool IsFaded;
      const char* What;
    };
    // Offsets are from the prop, and a larger y lies further behind it. The order matters, since a
    // case starts from the state the one before it left: fade, come back, stay clear twice, then
    // fade a second time.
    const Case cases[] = {
        {at + eng::Vec3{0.3f, 0.6f, 0}, true, "just behind it"},
        {at + eng::Vec3{0.3f, -0.4f, 0}, false, "in front of it"},
        {at + eng::Vec3{2.5f, 0.6f, 0}, false, "behind but well beside it"},
        {at + eng::Vec3{0.3f, 1.1f, 0}, false, "far enough behind that it only reaches his feet"},
        {at + eng::Vec3{-0.5f, 0.7f, 0}, true, "behind it again"},
    };
    for (const Case& c : cases) {
      f.PlacePlayer(c.Player);
      // 30 ticks are half a second, time for the fade to finish. The position is set again before
      // each tick so that nothing moves the player off the spot.
      for (int i = 0; i < 30; ++i) {
        f.h.Player().GetTransform().SetPosition(c.Player);
        f.h.Tick();
      }
      if (c.IsFaded)
        EXPECT_LT(sprite.Tint.a, 0.5f) << t->Name << ": player " << c.What;
      else
        EXPECT_FLOAT_EQ(sprite.Tint.a, 1) << t->Name << ": player " << c.What;
    }
    // Returned before the next prop comes, which is spawned at the same place and would otherwise
    // share it with this one.
    GamePool::ObjPool->Despawn(o);
  }
}

TEST(HazardBarrel, ShakesTwiceThenExplodesOnTheThirdComboHit) {
  HazardFight f(QuietLevel());
  BarrelObj* b = f.Spawn<BarrelObj>(f.refs().RedBarrel, {8, -0.5f, 0});
  ASSERT_NE(b, nullptr);
  // The type is set by hand after the spawn, and the tick after it lets the idle animation begin.
  b->InitBarrel(BarrelType::Fire);
  f.h.Tick();
  EXPECT_EQ(b->CurrentAnim(), "fire_barrel_idle");
  b->TakeDam(10, f.At({9, -0.5f, 0}));
  EXPECT_EQ(b->CurrentAnim(), "fire_barrel_hit_right");
  EXPECT_TRUE(b->IsAnimLooping()) << "a hit from the right loops until the idle reset";
  // The shaking is looked at after 0.3 s and after 0.6 s: the reset to idle must fall between the
  // two.
  f.h.RunSeconds(0.3);
  EXPECT_EQ(b->CurrentAnim(), "fire_barrel_hit_right");
  f.h.RunSeconds(0.3);
  EXPECT_EQ(b->CurrentAnim(), "fire_barrel_idle");
  // Struck from x = 7 while the barrel stands at 8, so from the left; that animation plays once
  // instead of looping.
  b->TakeDam(10, f.At({7, -0.5f, 0}));
  EXPECT_EQ(b->CurrentAnim(), "fire_barrel_hit_left");
  EXPECT_FALSE(b->IsAnimLooping());
  // The blow comes at once, while the idle reset of the blow before is still waiting. The
  // explosion has to cancel it, or the picture would jump back to idle half a second later.
  b->TakeDam(10, f.At({7, -0.5f, 0}));
  EXPECT_FALSE(b->IsLive());
  EXPECT_EQ(b->CurrentAnim(), "fire_barrel_explode");
  b->TakeDam(10, f.At({7, -0.5f, 0}));
  EXPECT_EQ(b->CurrentAnim(), "fire_barrel_explode") << "a dead barrel ignores blows";
  f.h.RunSeconds(0.5);
  EXPECT_EQ(b->CurrentAnim(), "fire_barrel_explode")
      << "the idle reset of the earlier hit was stopped";
  EXPECT_TRUE(GamePool::ObjPool->IsSpawned(&b->GetGameObject()));
  // 0.5 and 0.7 make 1.2 s since the breaking blow, just past the 1.1 s after which the barrel
  // leaves.
  f.h.RunSeconds(0.7);
  EXPECT_FALSE(GamePool::ObjPool->IsSpawned(&b->GetGameObject())) << "gone 1.1 s after the blow";
}

// One barrel type with its effect on the player: fire knocks him down, ice freezes him instead.
struct BlastCase {
  BarrelType Type;
  bool IsKnockdown;
};

class HazardBlast : public ::testing::TestWithParam<BlastCase> {};

TEST_P(HazardBlast, HurtsFightersOfBothSidesButNeverBarrels) {
  const BlastCase c = GetParam();
  HazardFight f(QuietLevel(1));
  // The enemy's entry has no delay, but it appears only once the level has run a little. Without
  // this wait the line below would index an empty list.
  ASSERT_TRUE(f.h.RunUntil([&] { return !f.lm().Spawned().empty(); }, 2));
  Enemy& enemy = *f.lm().Spawned()[0];
  f.h.RunSeconds(0.5);
  const eng::Vec3 at{6, 0, 0};
  // Player, enemy and second barrel stand 0.8, 0.9 and 0.6 from the blast, give or take the small
  // shift in y. The neighbour is nearest, so its staying whole is not a matter of distance.
  f.PlacePlayer(at + eng::Vec3{-0.8f, 0.1f, 0});
  enemy.GetTransform().SetPosition(at + eng::Vec3{0.9f, -0.2f, 0});
  BarrelObj* b =
      f.Spawn<BarrelObj>(c.Type == BarrelType::Fire ? f.refs().RedBarrel : f.refs().BlueBarrel, at);
  BarrelObj* neighbour = f.Spawn<BarrelObj>(f.refs().RedBarrel, at + eng::Vec3{0.6f, 0, 0});
  ASSERT_NE(b, nullptr);
  ASSERT_NE(neighbour, nullptr);
  b->InitBarrel(c.Type);
  neighbour->InitBarrel(BarrelType::Fire);
  f.h.Tick();
  // Read after the tick and right before the blow, so the losses below come from the blast alone.
  const float playerHp = f.PlayerHp(), enemyHp = enemy.CharacterHp->CurHp;
  b->TakeDam(100, f.At(at + eng::Vec3{-1, 0, 0}));
  f.h.RunSeconds(0.15);
  // Counts the fighters reached, here the player and the enemy; the neighbouring barrel is not
  // among them.
  EXPECT_EQ(b->LastBlastCount(), 2);
  EXPECT_FLOAT_EQ(f.PlayerHp(), playerHp - BarrelObj::BlastDamage);
  EXPECT_FLOAT_EQ(enemy.CharacterHp->CurHp, enemyHp - BarrelObj::BlastDamage);
  EXPECT_FLOAT_EQ(neighbour->curHp, neighbour->hp) << "a blast does not set off the next barrel";
  EXPECT_TRUE(neighbour->IsLive());
  const bool isIce = c.Type == BarrelType::Ice;
  EXPECT_EQ(f.h.Player().IsFreeze, isIce);
  EXPECT_EQ(enemy.IsFreeze, isIce);
  EXPECT_EQ(f.h.Player().IsKnowdown, c.IsKnockdown);
  if (isIce) {
    // Nothing else thaws them yet: the guard lets go after its time.
    f.h.RunSeconds(HazardFeatures::FreezeGuardSeconds + 0.1);
    EXPECT_FALSE(f.h.Player().IsFreeze);
    EXPECT_FALSE(enemy.IsFreeze);
  }
}

INSTANTIATE_TEST_SUITE_P(Types, HazardBlast,
                         ::testing::Values(BlastCase{BarrelType::Fire, true},
                                           BlastCase{BarrelType::Ice, false}),
                         [](const auto& i) {
                           // Names the two runs after their barrel instead of by number, so a
                           // failure tells which type it was.
                           return i.param.Type == BarrelType::Fire ? "Fire" : "Ice";
                         });

TEST(HazardBarrelReach, FightersFarAlongOrDownTheStripAreSpared) {
  HazardFight f(QuietLevel());
  const eng::Vec3 at{6, 0.8f, 0};
  f.PlacePlayer(at +
                eng::Vec3{0, -1.5f, 0});  // in front of it on the strip, body overlapping its box
  BarrelObj* b = f.Spawn<BarrelObj>(f.refs().RedBarrel, at);
  ASSERT_NE(b, nullptr);
  f.h.Tick();
  const float hp = f.PlayerHp();
  b->TakeDam(100, f.At(at));
  f.h.RunSeconds(0.15);
  // The player is 1.5 below the barrel in y, at -0.7 against 0.8. That his body overlaps the
  // blast's box is not enough: the distance down the strip is checked as well.
  EXPECT_EQ(b->LastBlastCount(), 0);
  EXPECT_FLOAT_EQ(f.PlayerHp(), hp);
}

// ---- traps ----

HoldTrap* SpawnTrap(HazardFight& f, const eng::ObjectTemplate& t, eng::Vec3 p) {
  HoldTrap* trap = f.Spawn<HoldTrap>(t, p);
  return trap;
}

TEST(HazardTrap, FirstStrikeComesWithinHalfTheRateAndFollowsTheWarning) {
  HazardFight f(QuietLevel());
  // The starting time is random, so one trap would prove little; 20 spawns must all stay within
  // the range.
  for (int i = 0; i < 20; ++i) {
    HoldTrap* t = SpawnTrap(f, f.refs().SpikeTrap, {-6, 0, 0});
    ASSERT_NE(t, nullptr);
    EXPECT_GE(t->currentTime, 0.f);
    // currentTime counts up and a strike begins at fireRate. Starting between 0 and half of it
    // leaves at least half the rate to wait and at most the whole.
    EXPECT_LE(t->currentTime, t->fireRate * 0.5f);
    EXPECT_FALSE(t->IsStrikeAreaOn());
    GamePool::ObjPool->Despawn(&t->GetGameObject());
  }
  HoldTrap* t = SpawnTrap(f, f.refs().FireTrap, {-6, 0, 0});
  f.PlacePlayer({4, 0, 0});
  // Record the timeline of one strike from its start.
  t->currentTime = t->fireRate;
  const double start = f.h.Scene().Time().Time();
  // -1 means not seen yet. The checks below fill each moment once, at the first tick that shows
  // it, and the area's end counts only after its beginning.
  double attackAt = -1, areaOn = -1, areaOff = -1, normalAgain = -1;
  f.h.RunUntil(
      [&] {
        const double now = f.h.Scene().Time().Time() - start;
        if (attackAt < 0 && t->isAttacking) attackAt = now;
        if (areaOn < 0 && t->IsStrikeAreaOn()) areaOn = now;
        if (areaOn >= 0 && areaOff < 0 && !t->IsStrikeAreaOn()) areaOff = now;
        if (attackAt >= 0 && normalAgain < 0 && !t->isAttacking) normalAgain = now;
        return normalAgain >= 0;
      },
      4);
  // One strike in order: half a second of warning, the attack, half a second later the area that
  // hurts, on for 0.2 s, and the normal picture when the fire animation is over. The tolerance of
  // 0.04 s is a little more than two ticks.
  EXPECT_NEAR(attackAt, 0.5, 0.04);
  EXPECT_NEAR(areaOn, 1.0, 0.04);
  EXPECT_NEAR(areaOff - areaOn, 0.2, 0.04);
  EXPECT_NEAR(normalAgain - attackAt, t->FireAnimLength, 0.04);
  EXPECT_EQ(t->CurrentAnim(), t->NormalAnim);
  EXPECT_EQ(t->Strikes(), 1);
  // Only the warning's half second counts towards the next strike, not the strike itself.
  EXPECT_NEAR(t->currentTime, 0.5f, 0.05f);
}

TEST(HazardTrap, APlayerOnTheTrapIsHitOncePerStrikeAndOneBesideItNotAtAll) {
  HazardFight f(QuietLevel());
  HoldTrap* t = SpawnTrap(f, f.refs().SpikeTrap, {-6, 0, 0});
  ASSERT_NE(t, nullptr);
  f.PlacePlayer({-6, 0.1f, 0});
  // Filling the timer makes the trap begin its warning now instead of after a random wait.
  t->currentTime = t->fireRate;
  float hp = f.PlayerHp();
  int hits = 0;
  f.h.RunUntil(
      [&] {
        f.h.Player().GetTransform().SetPosition({-6, 0.1f, 0});  // stays on it through the strike
        // A drop in health since the last look is one hit. Taking over the new value stops the
        // same drop from being counted again, so a second hit in the strike would show as a second
        // drop.
        if (f.PlayerHp() < hp) {
          ++hits;
          EXPECT_FLOAT_EQ(hp - f.PlayerHp(), HoldTrap::Damage);
          hp = f.PlayerHp();
        }
        // Both parts are needed: the count alone could be reached while the strike is still
        // running and could still hurt.
        return t->Strikes() == 1 && !t->isAttacking;
      },
      4);
  EXPECT_EQ(hits, 1);

  // Beside it on the strip, the next strike misses.
  f.h.RunUntil([&] { return !f.h.Player().IsKnowdown; }, 4);
  f.h.RunSeconds(1);
  f.PlacePlayer({-6, 0.9f, 0});
  t->currentTime = t->fireRate;
  hp = f.PlayerHp();
  f.h.RunUntil(
      [&] {
        f.h.Player().GetTransform().SetPosition({-6, 0.9f, 0});
        // Strikes() goes on counting from the first half of the test, so the second strike makes
        // it 2.
        return t->Strikes() == 2 && !t->isAttacking;
      },
      4);
  EXPECT_FLOAT_EQ(f.PlayerHp(), hp);
}

}  // namespace
}  // namespace torvik::testing

namespace torvik::testing {
namespace {

// ---- rolling barrels ----

TEST(HazardRoll, LanesLieOnTheStripJustBeyondTheRightWall) {
  const GameConfig c;
  for (int i = 0; i < 3; ++i) {
    const eng::Vec3 p = HazardFeatures::RollLaneStart(i, 14.5f, c.TopY);
    EXPECT_GE(p.y, c.BottomY) << i;
    EXPECT_LE(p.y, c.TopY) << i;
    // Each lane starts 0.4 nearer than the last: with the wall at 14.5 the barrels come from 16.5,
    // 16.1 and 15.7.
    EXPECT_FLOAT_EQ(p.x, 14.5f + 2 - 0.4f * static_cast<float>(i));
  }
}

TEST(HazardRoll, VolleysComeAtTheLevelsRateWithZeroToThreeBarrels) {
  LevelInfor l = QuietLevel();
  l.IsRollBarrel = true;
  // Equal limits take the chance out of the wait, so a volley comes every second.
  l.MinBarrelFireRate = 1;
  l.MaxBarrelFireRate = 1;
  HazardFight f(l);
  f.h.RunSeconds(0.95);
  EXPECT_EQ(f.hz().RollVolleys, 0) << "the first volley waits its time";
  f.h.RunSeconds(3.1);
  // 0.95 and 3.1 make 4.05 s, which holds the volleys at 1, 2, 3 and 4 s. With at most 3 barrels
  // each, 12 is the upper limit below.
  EXPECT_EQ(f.hz().RollVolleys, 4);
  EXPECT_LE(f.hz().RolledBarrels, 12);
  EXPECT_GT(f.hz().RolledBarrels, 0);
}

TEST(HazardRoll, AnyBlowBreaksItOnceForTwoCoins) {
  HazardFight f(QuietLevel());
  RollBarrel* b = f.Spawn<RollBarrel>(f.refs().RollBarrel, {10, 0.5f, 0});
  ASSERT_NE(b, nullptr);
  f.h.Tick(30);
  // 30 ticks are half a second, hence half the speed as the distance.
  EXPECT_NEAR(b->GetTransform().Position().x, 10 - b->speed * 0.5f, 0.05f) << "rolls left";
  const int coins = BaseBarrel::DroppedCoins;
  const std::size_t freeBefore = GamePool::ObjPool->FreeCount(f.refs().RollBarrel);
  eng::Transform& src = f.At({8, 0.5f, 0});
  // Half a point of damage is enough to break it. The second blow finds it already returned and
  // must add neither coins nor another return.
  b->TakeDam(0.5f, src);
  b->TakeDam(10, src);
  EXPECT_EQ(BaseBarrel::DroppedCoins, coins + 2);
  EXPECT_EQ(GamePool::ObjPool->FreeCount(f.refs().RollBarrel), freeBefore + 1);
}

TEST(HazardRoll, RollingIntoThePlayerHurtsOnceWithoutCoins) {
  HazardFight f(QuietLevel());
  f.PlacePlayer({4, 0.2f, 0});
  RollBarrel* b = f.Spawn<RollBarrel>(f.refs().RollBarrel, {6, 0.2f, 0});
  ASSERT_NE(b, nullptr);
  const float hp = f.PlayerHp();
  const int coins = BaseBarrel::DroppedCoins;
  ASSERT_TRUE(f.h.RunUntil(
      [&] {
        // Held in place so that the barrel comes to him and he cannot be carried out of its lane.
        f.h.Player().GetTransform().SetPosition({4, 0.2f, 0});
        return !GamePool::ObjPool->IsSpawned(&b->GetGameObject());
      },
      3));
  EXPECT_FLOAT_EQ(f.PlayerHp(), hp - RollBarrel::ContactDamage);
  EXPECT_EQ(BaseBarrel::DroppedCoins, coins);
  // The object outlives its return to the pool, so its last place can still be read. It started at
  // 6, and being left of 5.5 shows that it rolled up to the player before it went.
  EXPECT_LT(b->GetTransform().Position().x, 5.5f);
}

}  // namespace
}  // namespace torvik::testing

namespace torvik::testing {
namespace {

TEST(HazardPlacement, SticksLieOnTheStripFromTheStart) {
  LevelInfor l = QuietLevel();
  l.IsStick = true;
  l.AmountOfStick = 2;
  HazardFight f(l);
  const auto& t = f.refs().GayItem;
  // Instances made minus instances lying free gives those in use. Sticks come from EffectPool, not
  // from the ObjPool of the boxes and barrels.
  const std::size_t out =
      GamePool::EffectPool->InstanceCount(t) - GamePool::EffectPool->FreeCount(t);
  EXPECT_EQ(out, 2u);
}

}  // namespace
}  // namespace torvik::testing
