#pragma once
// The map features of a story level that put breakable and striking things on the strip:
// random boxes, barrels, sticks, the two kinds of traps, the floating bubbles, and the timed
// hazards that fly in (falling fire, energy beams or the freezing laser, fire orbs, spit fires,
// rolling barrels, the big ball), on top of the background step.
// Also answers the fighters' blows on barrels and keeps frozen fighters from staying frozen.
#include <span>
#include <string_view>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/Scene.h"
#include "game/background/BackgroundFeatures.h"
#include "game/core/Enums.h"

namespace eng {
class Random;
}

namespace torvik {

class BaseEnemy;
class GameConfig;

class HazardFeatures : public BackgroundFeatures {
 public:
  static inline HazardFeatures* Instance = nullptr;
  // Draws tried for one trap's place before it is given up.
  static constexpr int MaxPlacementAttempts = 200;
  static constexpr float TrapSpacing = 1;
  // A fighter frozen by an ice blast thaws at the latest after this long, whatever else
  // happens to it; a little longer than the freeze itself lasts.
  static constexpr float FreezeGuardSeconds = 3.5f;

  void PlaceRandomBoxes(FightLevel& level) override;
  void PlaceBarrels(FightLevel& level) override;
  void PlaceSticks(FightLevel& level) override;
  void PlaceFireTraps(FightLevel& level) override;
  void PlaceSpikeTraps(FightLevel& level) override;
  void StartRollingBarrels(FightLevel& level) override;
  void StartBigBall(FightLevel& level) override;
  void SpawnBubbles(FightLevel& level) override { SpawnBubblePudra(level); }
  void StartFallingFire(FightLevel& level) override;
  void StartBeams(FightLevel& level) override;
  void StartFireOrbs(FightLevel& level) override;

  // 15 to 19 bubbles at random places of the map, each on its own popping beat.
  void SpawnBubblePudra(FightLevel& level);
  // Volleys of spit fires round the player after the level's first wait, one volley every
  // DelaySpitFire; no level loading starts them (the spit-fire flag places fire traps).
  void SpawnSpitFires(FightLevel& level);
  // A volley of falling fire at once and then every DelayBetween2FireBulletFalling, forever.
  eng::Routine SpawnFireBullets(FightLevel* level);
  // After the first wait, an energy beam (or the freezing laser) every DelayTimeSurja.
  eng::Routine SpawnObjSurja(FightLevel* level);
  // After the first wait, a fire orb every DelayTimeFireOrb.
  eng::Routine SpawnObjFireOrb(FightLevel* level);
  // The side a map attack comes from: 1 the left, 0 a fair draw, anything else the right.
  static bool IsFromLeft(int direct, eng::Random& random);
  // Where a spit fire flares: within 5 of the camera, within 1 of the player's lane, on the strip.
  static eng::Vec3 SpitFirePosition(float cameraX, float playerY, float bottomY, float topY,
                                    eng::Random& random);
  int FireVolleys = 0, Beams = 0, FireOrbs = 0, SpitVolleys = 0;
  std::vector<eng::PooledRef> Bubbles;
  // The map attacks launched on this level; the dead ones are dropped as new ones come.
  std::vector<eng::PooledRef> MapAttacks;
  // The fire balls falling on this level; the landed ones are dropped as new ones come.
  std::vector<eng::PooledRef> FallingFire;
  // The balls the fire orbs threw on this level; the spent ones are dropped as new ones come.
  std::vector<eng::PooledRef> FireOrbBalls;
  static void OnFireOrbBallThrown(eng::GameObject& ball);

  // The big ball rolls in this long after the level loads, and the camera keeps the player
  // this far left of centre so the ball is seen coming.
  static constexpr float BigBallDelay = 3;
  static constexpr float BigBallCameraOffset = 0.56f;
  eng::PooledRef BigBall;
  int BigBallsDestroyed = 0;

  // The three rolling-barrel lanes lie on the strip, from this far under its top down.
  static constexpr float RollLaneTopBelowTop = 0.4f;
  static constexpr float RollLaneStepX = 0.4f;
  static constexpr float RollLaneStepY = 0.6f;
  // Where lane `i` (0..2) starts, just beyond the right wall.
  static eng::Vec3 RollLaneStart(int lane, float rightBoxX, float topY);
  int RollVolleys = 0, RolledBarrels = 0;

  // x in [left box x + 1, right box x - 1], y in [bottom + 0.2, top - 0.3], z 0.
  static eng::Vec3 GetRandomPosition(float leftBoxX, float rightBoxX, float bottomY, float topY,
                                     eng::Random& random);
  // Up to the right box x - 0.5 either side of the centre, y within the strip less 0.3.
  static eng::Vec3 GetRandomPositionInMap(float rightBoxX, const GameConfig& config,
                                          eng::Random& random);
  // True when every placed point lies at least `minDistance` (x and y only) from `position`.
  static bool CheckPosition(std::span<const eng::Vec3> placed, eng::Vec3 position,
                            float minDistance);
  // Places of up to `count` traps at least TrapSpacing apart, appended to `out`. A trap whose
  // place is not found within MaxPlacementAttempts draws is left out, so an area too small for
  // the count gives fewer traps instead of a level that never loads.
  static void PlaceApart(int count, float leftBoxX, float rightBoxX, float bottomY, float topY,
                         eng::Random& random, std::vector<eng::Vec3>& out);

  // Freezes the fighter and starts the guard that thaws it.
  static void Freeze(BaseEnemy& fighter);

  // What this level's steps put on the strip, for the run record and the tests.
  std::vector<eng::PooledRef> Boxes, Barrels, Traps;
  int TrapsShort = 0;  // traps asked for but left out for want of room

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  eng::GameObject* GetRandomBarrel(const eng::ObjectTemplate& recipe, FightLevel& level);
  void SpawnBarrels(const eng::ObjectTemplate& recipe, int number, BarrelType type,
                    FightLevel& level);
  void PlaceTraps(const eng::ObjectTemplate& recipe, int count, std::string_view field,
                  FightLevel& level);
  eng::Routine RollVolleyRoutine(FightLevel* level);
  eng::Routine BigBallRoutine(FightLevel* level);
  eng::Routine BigBallWin(FightLevel* level);
  static void OnBigBallDestroyed();
  eng::Routine ThawGuard(BaseEnemy* fighter, eng::PooledRef spawn);
  eng::Routine SpitFireRoutine(FightLevel* level);
  // Takes a map attack launcher from the bullet pool and starts it from `isFromLeft`.
  bool LaunchMapAttack(const eng::ObjectTemplate& recipe, bool isFromLeft);
  float RightBoxX(const FightLevel& level) const;
  float LeftBoxX(const FightLevel& level) const;

  std::vector<eng::Vec3> _places;
};

}  // namespace torvik
