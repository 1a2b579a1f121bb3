#pragma once
// The map features of a story level that put breakable and striking things on the strip:
// random boxes, barrels, sticks and the two kinds of traps, on top of the background step.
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
  float RightBoxX(const FightLevel& level) const;
  float LeftBoxX(const FightLevel& level) const;

  std::vector<eng::Vec3> _places;
};

}  // namespace torvik
