// The hazards that fly in during a story level, through the whole booted game: the falling fire
// (its landing spot, marker, landing and removal, also of one that never lands), the map's beam
// (warning, then the wave), the freezing laser, the fire orb's ball, the spit fire's single
// victim, the bubbles popping, the scenery hop, and the spawners' timing and sides.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../GameHarness.h"
#include "HazardLevelFight.h"
#include "engine/camera/CameraController.h"
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameConfig.h"
#include "game/core/GameController.h"
#include "game/core/GamePool.h"
#include "game/core/GameReferences.h"
#include "game/fighters/CharacterHp.h"
#include "game/fighters/Enemy.h"
#include "game/fighters/PlayerController.h"
#include "game/hazards/BubblePudra.h"
#include "game/hazards/FireBulletFalling.h"
#include "game/hazards/HazardFeatures.h"
#include "game/hazards/HitAndMoveUp.h"
#include "game/hazards/SpitFireObj.h"
#include "game/levels/LevelManager.h"
#include "game/skills/Bullet.h"
#include "game/skills/ObjAttackFireOrb.h"
#include "game/skills/ObjAttackSurja.h"
#include "game/skills/SetFireOrbType.h"
#include "game/skills/SurjaOrb.h"

namespace torvik::testing {
namespace {

// The base's constructors are inherited, so a test sets up its level by passing a filled-in
// LevelInfor.
class Fight : public HazardLevelFight {
 public:
  using HazardLevelFight::HazardLevelFight;
  float CameraX() { return h.World().Camera->Camera().Position.x; }
  float Hp() { return PlayerHp(); }
  // Spawning is only the first half: the tests call Init on the result to set its place, side or
  // path.
  template <class T>
  T* FromBulletPool(const eng::ObjectTemplate& t, eng::Vec3 p) {
    return SpawnFrom<T>(GamePool::BulletPool, t, p);
  }
};

// ---- falling fire ----

TEST(FallingFire, MarksItsLandingSpotOnItsLine) {
  // From y 9 down to -1 is a fall of 10, and the line drifts 0.5 sideways for each unit down, so x
  // goes from 2 to 7.
  const eng::Vec3 spot = FireBulletFalling::LandingSpot({2, 9, 0}, -1, {0.5f, -1, 0});
  EXPECT_FLOAT_EQ(spot.x, 7);
  EXPECT_FLOAT_EQ(spot.y, -1);
  EXPECT_FLOAT_EQ(FireBulletFalling::LandingSpot({2, 9, 0}, -1, {0, -1, 0}).x, 2);
}

TEST(FallingFire, FallsFasterAndFasterLandsOnItsMarkWithoutHurtingAndIsGoneSoonAfter) {
  Fight f(QuietLevel());
  // Well away from the ball's path, so it reaches the ground and the unchanged health below means
  // something.
  f.PlacePlayer({-10, 0, 0});
  const float hp = f.Hp();
  auto* ball = f.FromBulletPool<FireBulletFalling>(f.refs().FireBullet, {2, 6, 0});
  ASSERT_NE(ball, nullptr);
  ball->Init({2, 6, 0}, 0.5f, {0.25f, -1, 0});
  eng::GameObject* marker = ball->WarningMarker();
  ASSERT_NE(marker, nullptr);
  // The ball falls 5.5, from 6 to 0.5, and drifts a quarter of that: the marker stands at x 3.375.
  EXPECT_NEAR(marker->GetTransform().Position().x, 2 + 5.5f * 0.25f, 1e-4);
  const float markerStart = marker->GetTransform().LocalScale().x;
  f.h.Tick();
  const float y1 = ball->GetTransform().Position().y;
  f.h.RunSeconds(0.5);
  const float y2 = ball->GetTransform().Position().y;
  f.h.Tick();
  const float late = y2 - ball->GetTransform().Position().y;
  // Half a second is 30 frames, so the right side is the average drop per frame; the latest frame
  // must beat it.
  EXPECT_GT(late, (y1 - y2) / 30.f);  // speeding up: one unit of speed a second
  EXPECT_GT(marker->GetTransform().LocalScale().x, markerStart);  // grows as it comes down
  // Landing and removal are two steps: IsLive turns false at touchdown, while the object stays
  // active for LandedLinger more.
  ASSERT_TRUE(f.h.RunUntil([&] { return !ball->IsLive(); }, 3));
  EXPECT_FALSE(marker->IsActiveInHierarchy());  // the marker goes when it lands
  EXPECT_TRUE(ball->GetGameObject().IsActiveInHierarchy());
  f.h.RunSeconds(FireBulletFalling::LandedLinger + 0.05);
  EXPECT_FALSE(ball->GetGameObject().IsActiveInHierarchy());
  EXPECT_FLOAT_EQ(f.Hp(), hp);
}

TEST(FallingFire, BurnsThePlayerItMeetsOnTheWayDownAndBurstsAtOnce) {
  Fight f(QuietLevel());
  f.PlacePlayer({3, -0.5f, 0});
  const float hp = f.Hp();
  auto* ball = f.FromBulletPool<FireBulletFalling>(f.refs().FireBullet, {3, 4, 0});
  // The landing height of -0.9 lies below the player's -0.5, so the ball meets him before it can
  // land.
  ball->Init({3, 4, 0}, -0.9f, {0, -1, 0});
  ASSERT_TRUE(f.h.RunUntil([&] { return !ball->GetGameObject().IsActiveInHierarchy(); }, 3));
  EXPECT_FLOAT_EQ(f.Hp(), hp - FireBulletFalling::Damage);
}

TEST(FallingFire, ABallThatCannotLandIsTakenAwayWithItsMarker) {
  Fight f(QuietLevel());
  f.PlacePlayer({-10, 0, 0});
  auto* ball = f.FromBulletPool<FireBulletFalling>(f.refs().FireBullet, {0, 3, 0});
  ball->Init({0, 3, 0}, 0, {1, 0, 0});  // flat: it never comes down
  // Fetched before the run, while the ball is still out. A flat line may have no marker at all, so
  // the last check accepts null as well as a hidden one.
  eng::GameObject* marker = ball->WarningMarker();
  ASSERT_TRUE(f.h.RunUntil([&] { return !ball->GetGameObject().IsActiveInHierarchy(); }, 10));
  EXPECT_TRUE(!marker || !marker->IsActiveInHierarchy());
}

TEST(FallingFire, TheLevelDropsAVolleyAtLoadAndThenOneEveryDelay) {
  LevelInfor l = QuietLevel();
  l.IsFireBullet = true;
  l.NumOfFireBulletsFallingAtTheSameTime = 2;
  l.DelayBetween2FireBulletFalling = 4;
  l.FireBulletFallDirrect = {0.2f, -1, 0};
  Fight f(l);
  // The first volley does not wait for the delay: it is already counted when loading ends, and the
  // next is due 4 seconds later.
  EXPECT_EQ(f.hz().FireVolleys, 1);
  EXPECT_EQ(f.hz().FallingFire.size(), 2u);
  for (const eng::PooledRef& r : f.hz().FallingFire) {
    const eng::Vec3 p = r.Get()->GetTransform().Position();
    // CamWidth is measured from the camera's middle to either side, so the whole span is twice
    // that.
    EXPECT_LE(std::abs(p.x - f.CameraX()), GameConfig::CamWidth + 0.01f);
    EXPECT_GE(p.y, GameConfig::Instance->TopY + 7 - 0.5f);  // it may have fallen a frame
  }
  f.h.RunSeconds(4.05);
  EXPECT_EQ(f.hz().FireVolleys, 2);
}

// ---- beams and the freezing laser ----

TEST(MapBeam, WarnsForOneAndAHalfSecondsThenFiresAnOwnerlessWaveAtThePlayerAndIsGone) {
  Fight f(QuietLevel());
  f.PlacePlayer({0, 0, 0});
  const float hp = f.Hp();
  auto* beam = f.FromBulletPool<ObjAttackSurja>(f.refs().ObjAttackSurja, {0, 0, 0});
  ASSERT_NE(beam, nullptr);
  // Init places the beam itself, whatever position it was spawned at; false means it comes from
  // the right edge.
  beam->Init(false);
  const eng::Vec3 at = beam->GetTransform().Position();
  EXPECT_NEAR(at.x, f.CameraX() + GameConfig::CamWidth + 1, 1e-3);
  EXPECT_NEAR(at.y, 1, 1e-3);  // the player's height + 1
  f.h.RunSeconds(1.4);
  EXPECT_EQ(beam->Surja, nullptr);
  EXPECT_FLOAT_EQ(f.Hp(), hp);
  // The warning lasts 1.5 seconds and 1.4 have passed, so a 0.2 second window holds the moment of
  // firing without allowing a late one.
  ASSERT_TRUE(f.h.RunUntil([&] { return beam->Surja != nullptr; }, 0.2));
  SurjaOrb* wave = beam->Surja;
  EXPECT_EQ(wave->GetOwner(), nullptr);
  EXPECT_LT(wave->GetTransform().LossyScale().x, 0);  // from the right it grows leftwards
  f.h.RunSeconds(1.0);
  // Six ticks of DefaultDam at most; the player is hurt by it.
  EXPECT_LT(f.Hp(), hp);
  EXPECT_GE(f.Hp(), hp - 6 * wave->DefaultDam);
  // About 1.8 seconds after firing, both the beam object and the wave it spawned must be gone.
  f.h.RunSeconds(0.8);
  EXPECT_FALSE(beam->GetGameObject().IsActiveInHierarchy());
  EXPECT_FALSE(wave->GetGameObject().IsActiveInHierarchy());
}

TEST(MapBeam, KeepsItsPlaceAtTheScreenEdgeWhileTheCameraMoves) {
  Fight f(QuietLevel());
  auto* beam = f.FromBulletPool<ObjAttackSurja>(f.refs().ObjAttackSurja, {0, 0, 0});
  beam->Init(true);
  // The distance from the camera is compared, not the position, since the beam has to travel with
  // the view.
  const float offset = beam->GetTransform().Position().x - f.CameraX();
  EXPECT_NEAR(offset, -(GameConfig::CamWidth + 1), 1e-3);
  // Moving the player makes the camera follow, which is the movement the beam has to keep up with.
  f.PlacePlayer({6, 0, 0});
  f.h.RunSeconds(0.5);
  // It follows where the camera stood when it moved, a frame's camera step at most behind.
  EXPECT_NEAR(beam->GetTransform().Position().x - f.CameraX(), offset, 0.05);
}

TEST(MapBeam, TheFreezingLaserFreezesWhomItsLastTickStrikesInsteadOfKnockingDown) {
  Fight f(QuietLevel());
  f.PlacePlayer({0, 0, 0});
  auto* laser = f.FromBulletPool<ObjAttackSurja>(f.refs().ObjAttackFrizzeLaser, {0, 0, 0});
  laser->Init(true);
  ASSERT_TRUE(f.h.RunUntil([&] { return laser->Surja != nullptr; }, 2));
  EXPECT_TRUE(laser->Surja->IsFreezing);
  // The freeze comes with the laser's last tick, so the test waits for it before checking that no
  // knockdown came along.
  ASSERT_TRUE(f.h.RunUntil([&] { return f.h.Player().IsFreeze; }, 1));
  EXPECT_FALSE(f.h.Player().IsKnowdown);
}

TEST(MapBeam, TheFreezingLaserPassesOverAPlayerLyingDown) {
  Fight f(QuietLevel());
  f.PlacePlayer({0, 0, 0});
  const float hp = f.Hp();
  auto* laser = f.FromBulletPool<ObjAttackSurja>(f.refs().ObjAttackFrizzeLaser, {0, 0, 0});
  laser->Init(true);
  // Held down for the laser's whole life, as a fighter knocked down again and again would be.
  f.h.RunUntil(
      [&] {
        // Set again at each check so that nothing in the game can stand him up for long, and the
        // false result makes RunUntil use its whole time.
        f.h.Player().IsKnowdown = true;
        return false;
      },
      ObjAttackSurja::WarningSeconds + 1.5);
  ASSERT_NE(laser->Surja, nullptr);
  // Without this, the two checks below would also pass for a laser that never ticked.
  EXPECT_GT(laser->Surja->hitTime, 5) << "the laser ran all its ticks";
  EXPECT_FALSE(f.h.Player().IsFreeze);
  EXPECT_FLOAT_EQ(f.Hp(), hp);
}

TEST(MapBeam, AGuardStopsTheFreezingLasersIceWithItsBlows) {
  Fight f(QuietLevel());
  f.PlacePlayer({0, 0, 0});
  const float hp = f.Hp();
  f.h.Hold("Guard");
  // The guard must be up before the laser starts; the assert keeps a missed key from looking like
  // a failed block.
  f.h.Tick(2);
  ASSERT_TRUE(f.h.Player().IsBlockAttack);
  auto* laser = f.FromBulletPool<ObjAttackSurja>(f.refs().ObjAttackFrizzeLaser, {0, 0, 0});
  laser->Init(true);
  f.h.RunSeconds(ObjAttackSurja::WarningSeconds + 1);
  EXPECT_FALSE(f.h.Player().IsFreeze);
  EXPECT_FLOAT_EQ(f.Hp(), hp);
}

TEST(MapBeam, SidesFollowTheLevelsDirection) {
  // A fixed seed gives the same draws on each run, so the bounds below cannot fail by chance.
  eng::Random random(5);
  int left = 0;
  for (int i = 0; i < 200; ++i) {
    // Direction 1 is the left side, 2 the right, and 0 draws one each time: about 100 of 200
    // should be left, and 60 to 140 leaves wide room.
    EXPECT_TRUE(HazardFeatures::IsFromLeft(1, random));
    EXPECT_FALSE(HazardFeatures::IsFromLeft(2, random));
    left += HazardFeatures::IsFromLeft(0, random) ? 1 : 0;
  }
  EXPECT_GT(left, 60);
  EXPECT_LT(left, 140);
}

TEST(MapBeam, TheLevelSendsTheFirstAfterItsWaitThenOneEveryDelayOfItsKind) {
  LevelInfor l = QuietLevel();
  l.IsSurjaMap = true;
  l.MapSurjaType = MapSurjaType::FrizzeLaser;
  l.DelayFirstTimeSurja = 2;
  l.DelayTimeSurja = 5;
  l.SurjaDirect = 2;
  Fight f(l);
  // The first beam is due at 2 seconds: none at 1.9, one at 2.1. With a delay of 5 the second is
  // due at 7, and the last check comes at 7.1.
  f.h.RunSeconds(1.9);
  EXPECT_EQ(f.hz().Beams, 0);
  f.h.RunSeconds(0.2);
  ASSERT_EQ(f.hz().Beams, 1);
  // New attacks are added at the end of the list, so the last entry is the beam just sent.
  const eng::GameObject* o = f.hz().MapAttacks.back().Get();
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->Name(), "ObjAttackFrizzeLaser");
  EXPECT_FALSE(o->GetComponent<ObjAttackSurja>()->IsFromLeft());
  f.h.RunSeconds(5);
  EXPECT_EQ(f.hz().Beams, 2);
}

// ---- fire orbs ----

TEST(MapFireOrb, DrawsItsLineThenThrowsAFireBallAcrossAndGoesAtOnce) {
  Fight f(QuietLevel());
  f.PlacePlayer({0, 0, 0});
  const float hp = f.Hp();
  auto* orb = f.FromBulletPool<ObjAttackFireOrb>(f.refs().ObjAttackFireOrb, {0, 0, 0});
  orb->Init(true);
  // The orb came from BulletPool but its ball comes from ObjPool, so this count can rise by one
  // even as the orb goes away.
  const std::size_t before = GamePool::ObjPool->SpawnedCount();
  f.h.RunSeconds(1.4);
  EXPECT_TRUE(orb->GetGameObject().IsActiveInHierarchy());
  ASSERT_TRUE(f.h.RunUntil([&] { return !orb->GetGameObject().IsActiveInHierarchy(); }, 0.3));
  EXPECT_EQ(GamePool::ObjPool->SpawnedCount(), before + 1);  // the ball flies on
  // Health is still whole while the ball crosses the screen; the wait ends on its first hit, which
  // must cost exactly 15.
  ASSERT_TRUE(f.h.RunUntil([&] { return f.Hp() < hp; }, 3));
  EXPECT_FLOAT_EQ(f.Hp(), hp - 15);
}

TEST(MapFireOrb, TheBallIsAnEnemyFireMarkedAsTheOrbs) {
  Fight f(QuietLevel());
  const eng::ObjectTemplate* ball = f.refs().FindSkill("MapFireBall");
  ASSERT_NE(ball, nullptr);
  eng::GameObject* o = GamePool::ObjPool->Spawn(*ball, {0, 0, 0});
  ASSERT_NE(o, nullptr);
  auto* b = o->GetComponent<Bullet>();
  ASSERT_NE(b, nullptr);
  EXPECT_FALSE(b->isPlayerBullet);
  EXPECT_GT(b->dam, 0);
  EXPECT_NE(o->GetComponent<SetFireOrbType>(), nullptr);
}

// ---- spit fire ----

TEST(SpitFire, WarnsForASecondThenBurnsOneFighterOnceAndIsGoneHalfASecondLater) {
  Fight f(QuietLevel());
  f.PlacePlayer({2, 0, 0});
  const float hp = f.Hp();
  auto* spit = f.FromBulletPool<SpitFireObj>(f.refs().SpitFire, {2, 0, 0});
  spit->Init({2, 0, 0});
  f.h.Tick();
  EXPECT_TRUE(spit->Notify->IsActiveInHierarchy());
  EXPECT_FALSE(spit->IsBurning());
  f.h.RunSeconds(0.9);
  EXPECT_FLOAT_EQ(f.Hp(), hp);
  // The burn starts a second after Init, and the damage is dealt by the time IsBurning is first
  // seen true, with no further frame needed.
  ASSERT_TRUE(f.h.RunUntil([&] { return spit->IsBurning(); }, 0.2));
  EXPECT_FLOAT_EQ(f.Hp(), hp - static_cast<float>(spit->Damage));
  f.h.RunSeconds(0.3);
  EXPECT_FLOAT_EQ(f.Hp(), hp - static_cast<float>(spit->Damage));  // once
  // Together with the 0.3 above this makes 0.55 seconds, just past the half second the flame
  // lasts.
  f.h.RunSeconds(0.25);
  EXPECT_FALSE(spit->GetGameObject().IsActiveInHierarchy());
}

TEST(SpitFire, VolleysComeAfterTheFirstWaitInCountsWithinTheLevelsRange) {
  LevelInfor l = QuietLevel();
  l.DelayFirstSpitFire = 1;
  l.DelaySpitFire = 2;
  l.MinAmountSpitFire = 2;
  l.MaxAmountSpitFire = 4;
  Fight f(l);
  // Loading never starts them; a level asks for them itself.
  EXPECT_EQ(f.hz().SpitVolleys, 0);
  // Counted before the volleys are asked for, so the difference below is the size of the first
  // volley alone.
  const std::size_t before = GamePool::BulletPool->SpawnedCount();
  f.hz().SpawnSpitFires(f.lm());
  f.h.RunSeconds(0.95);
  EXPECT_EQ(f.hz().SpitVolleys, 0);
  f.h.RunSeconds(0.1);
  EXPECT_EQ(f.hz().SpitVolleys, 1);
  const std::size_t n = GamePool::BulletPool->SpawnedCount() - before;
  EXPECT_GE(n, 2u);
  EXPECT_LE(n, 4u);
  // Now at 3.05 seconds: the first volley came at 1 and the second was due 2 later.
  f.h.RunSeconds(2);
  EXPECT_EQ(f.hz().SpitVolleys, 2);
}

TEST(SpitFire, FlaresNearTheCameraWithinALaneOfThePlayerOnTheStrip) {
  eng::Random random(3);
  for (int i = 0; i < 200; ++i) {
    // Camera at x 10, player at height 0.8, strip from -1 to 1. One lane either way would be -0.2
    // to 1.8, but the strip's edge cuts the top to 1.
    const eng::Vec3 p = HazardFeatures::SpitFirePosition(10, 0.8f, -1, 1, random);
    EXPECT_LE(std::abs(p.x - 10), 5);
    EXPECT_GE(p.y, -0.2f);
    EXPECT_LE(p.y, 1);
  }
}

// ---- bubbles and the scenery hop ----

TEST(Bubbles, ASlowMapFloatsFifteenToNineteenThatPopEachOnItsOwnBeat) {
  LevelInfor l = QuietLevel();
  l.IsSlowMap = true;
  Fight f(l);
  const std::size_t n = f.hz().Bubbles.size();
  EXPECT_GE(n, 15u);
  EXPECT_LE(n, 19u);
  auto* b = f.hz().Bubbles.front().Get()->GetComponent<BubblePudra>();
  // Sets the beat by hand: with 6.5 of 7 seconds gone the pop is half a second off, so there is
  // none after 0.45 and one after 0.55.
  b->Delay = 7;
  b->CurTime = 6.5f;
  f.h.RunSeconds(0.45);
  EXPECT_EQ(b->Pops(), 0);
  f.h.RunSeconds(0.1);
  EXPECT_EQ(b->Pops(), 1);
  EXPECT_EQ(b->CurrentAnim(), BubblePudra::animName);
  EXPECT_GE(b->Delay, BubblePudra::MinDelay);
  EXPECT_LE(b->Delay, BubblePudra::MaxDelay);
  // Once the pop and the regrowth have both run out, the bubble is whole again: no animation name
  // is set and its figure shows.
  f.h.RunSeconds(BubblePudra::PopSeconds + BubblePudra::RegrowSeconds + 0.1);
  EXPECT_TRUE(b->CurrentAnim().empty());
  EXPECT_TRUE(b->Figure->IsActiveInHierarchy());
}

TEST(SceneryHop, ABoxStruckButNotBrokenHopsAndSettlesBackOnItsPlace) {
  Fight f(QuietLevel());
  eng::GameObject* o = GamePool::ObjPool->Spawn(f.refs().NormalBarrel, {4, 0, 0});
  auto* hop = o->GetComponentInChildren<HitAndMoveUp>();
  ASSERT_NE(hop, nullptr);
  // Heights are measured from this resting offset, since the hop moves the local position and must
  // end exactly here.
  const float rest = hop->defaultOffset.y;
  hop->HitJump();
  EXPECT_EQ(hop->index, 0);
  float top = rest;
  // One second of frames, sampled for the highest point. The true peak can fall between two
  // frames, hence the 0.06 of slack.
  for (int i = 0; i < 60; ++i) {
    f.h.Tick();
    top = std::max(top, hop->GetTransform().LocalPosition().y);
  }
  EXPECT_NEAR(top - rest, HitAndMoveUp::HitJumpHeight, 0.06);
  ASSERT_TRUE(f.h.RunUntil([&] { return !hop->isActive; }, 3));
  EXPECT_FLOAT_EQ(hop->GetTransform().LocalPosition().y, rest);
  // The first landings bounced and spent the bounce: it is not given back.
  EXPECT_FLOAT_EQ(hop->Power, 0);
}

}  // namespace
}  // namespace torvik::testing
