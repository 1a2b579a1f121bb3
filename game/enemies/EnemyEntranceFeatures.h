#pragma once
// The story level's enemy features: groups of enemies sitting on the map from the start, and
// pairs of enemies walking in from both edges on a timer. It owns the two map-enemy templates
// and hands every other feature step to the next feature set in the chain (hazards, the
// background), so that several feature sets can serve one level.
#include <string>

#include "engine/math/Vec.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Scene.h"
#include "game/background/BackgroundFeatures.h"
#include "game/fighters/FighterTemplates.h"

namespace eng {
class GameObject;
class TreeLoader;
}  // namespace eng

namespace torvik {

class Enemy;

class EnemyEntranceFeatures : public BackgroundFeatures {
 public:
  // Members of a group sit at most this far from its centre along each axis.
  static constexpr float GroupSpread = 2;

  // The steps this set does not bring; without one, the background step is done here.
  LevelFeatures* Next = nullptr;
  eng::ObjectTemplate InMapEnemy;
  eng::ObjectTemplate EnemyMoveFormSidePrefab;

  // Adds the set to `managers` in front of `next`, with its templates built from `assets`
  // and the trees data/bt/enemy_sit.json and data/bt/enemy_side.json.
  static EnemyEntranceFeatures* AddTo(eng::GameObject& managers, LevelFeatures* next,
                                      const FighterAssets& assets, eng::TreeLoader& loader);

  void PlaceSittingGroups(FightLevel& level) override;
  void StartSideWalkers(FightLevel& level) override;
  // Takes an enemy of `prefab` from the pool, turned as asked, with the first kind's pacing
  // and a random look, and puts it on the level's strip. Null when the pool gives none.
  static Enemy* CreateInMapEnemy(FightLevel& level, const eng::ObjectTemplate& prefab,
                                 eng::Vec3 position, bool isFacingLeft);

  void SpawnBubbles(FightLevel& level) override;
  void PlaceRandomBoxes(FightLevel& level) override;
  void SpawnBigBoss(FightLevel& level) override;
  void StartFallingFire(FightLevel& level) override;
  void PlaceBarrels(FightLevel& level) override;
  void StartBeams(FightLevel& level) override;
  void StartFireOrbs(FightLevel& level) override;
  void PlaceSticks(FightLevel& level) override;
  void PlaceFireTraps(FightLevel& level) override;
  void PlaceSpikeTraps(FightLevel& level) override;
  void StartBigBall(FightLevel& level) override;
  void StartRollingBarrels(FightLevel& level) override;
  void LoadBackground(FightLevel& level) override;

 private:
  eng::Routine SpawnEnemiesMoveFrom2Sides(FightLevel* level);
};

}  // namespace torvik
