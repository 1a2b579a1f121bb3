#pragma once
// The fight on a plain ground strip, for runs without a story level: a few enemies that stand their
// ground and turn to the player, camera limits around them, and a revive 2 s after the
// player's death (once per fight) so that a whole fight plays without the popups.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "game/core/CharacterInfor.h"
#include "game/core/FightLevel.h"

namespace torvik {

class PlainStripLevel : public eng::Component, public FightLevel {
 public:
  int EnemyCount = 3;
  float Radius = 12;
  float FirstEnemyX = 3;
  float EnemySpacing = 2.5f;
  float EnemyHp = 100;
  bool IsAutoRevive = true;
  const eng::ObjectTemplate* EnemyTemplate = nullptr;
  const eng::ObjectTemplate* IndicatorTemplate = nullptr;
  const std::vector<CharacterInfor>* EnemyLooks = nullptr;
  int KilledCount = 0;

  void LoadMap(GameMode mode) override;
  void ClearLevel() override;
  void OnEnemyDead(Enemy& enemy) override;
  eng::Component& RoutineHost() override { return *this; }
  // The player died: the game-over check of the popups, here a revive once per fight.
  void CheckGameover();
  // Every enemy ever spawned this fight, dead or alive (for the summary).
  const std::vector<Enemy*>& Spawned() const { return _spawned; }
  Enemy* SpawnEnemy(float x, float y, int look);

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  std::vector<Enemy*> _spawned;
};

}  // namespace torvik
