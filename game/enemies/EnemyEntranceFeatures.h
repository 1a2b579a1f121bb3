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

  void PlaceSittingGroups(LevelManager& level) override;
  void StartSideWalkers(LevelManager& level) override;
  // Takes an enemy of `prefab` from the pool, turned as asked, with the first kind's pacing
  // and a random look, and puts it on the level's strip. Null when the pool gives none.
  static Enemy* CreateInMapEnemy(LevelManager& level, const eng::ObjectTemplate& prefab,
                                 eng::Vec3 position, bool isFacingLeft);

  void SpawnBubbles(LevelManager& level) override;
  void PlaceRandomBoxes(LevelManager& level) override;
  void SpawnBigBoss(LevelManager& level) override;
  void StartFallingFire(LevelManager& level) override;
  void PlaceBarrels(LevelManager& level) override;
  void StartBeams(LevelManager& level) override;
  void StartFireOrbs(LevelManager& level) override;
  void PlaceSticks(LevelManager& level) override;
  void PlaceFireTraps(LevelManager& level) override;
  void PlaceSpikeTraps(LevelManager& level) override;
  void StartBigBall(LevelManager& level) override;
  void StartRollingBarrels(LevelManager& level) override;
  void LoadBackground(LevelManager& level) override;

 private:
  eng::Routine SpawnEnemiesMoveFrom2Sides(LevelManager* level);
};

}  // namespace torvik
