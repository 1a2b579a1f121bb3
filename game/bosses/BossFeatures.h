#pragma once
// The big-boss step of a story level: takes the boss of the level's BigBossType from the pool
// beyond the camera's right edge (it walks in during its opening), shows the big-boss warning
// with its portrait and puts it in the level's BigBosses. Every other step goes to the next set
// of the chain. Also tells the big moves whether this is a big-boss level and which bosses a
// fire orb drags along.
#include <vector>

#include "engine/pool/ObjectPool.h"
#include "engine/scene/Component.h"
#include "game/core/ChainedFeatures.h"

namespace eng {
class GameObject;
}

namespace torvik {

class BaseBigBoss;
struct BossTemplates;

class BossFeatures : public eng::Component, public ChainedFeatures {
 public:
  static inline BossFeatures* Instance = nullptr;
  // Where a boss appears: this far right of the camera, at least this far inside the wall.
  static constexpr float SpawnAheadOfCamera = 6.5f;
  static constexpr float SpawnInsideWall = 1.5f;

  const BossTemplates* Templates = nullptr;

  // Adds the set to `managers` in front of `next`.
  static BossFeatures* AddTo(eng::GameObject& managers, LevelFeatures* next,
                             const BossTemplates& templates);

  void SpawnBigBoss(FightLevel& level) override;

  // A spot a boss attack is about to strike (a marker, a falling claw): the object stands on
  // it while the attack is coming. Read by the player's bot; dead references are skipped.
  static void MarkDanger(const eng::PooledRef& spot);
  const std::vector<eng::PooledRef>& Dangers() const { return _dangers; }

  // The bosses this level spawned (alive or dead: pooled objects outlive their fight), for the
  // run summary and the tests.
  const std::vector<BaseBigBoss*>& Spawned() const { return _spawned; }

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  std::vector<BaseBigBoss*> _spawned;
  std::vector<eng::PooledRef> _dangers;
};

}  // namespace torvik
