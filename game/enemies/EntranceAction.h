#pragma once
// Base of an enemy's entrance (walking in from an edge, sitting on the map): the enemy is held
// out of the fight until it is released (CanSit cleared), then the rest of its tree takes over
// for good. A freeze releases it at once; a dead enemy is let through.
#include "game/actions/BaseAction.h"

namespace eng {
class Transform;
}

namespace torvik {

class Enemy;

class EntranceAction : public BaseAction {
 public:
  // Releases the enemy into its fight.
  virtual void ActiveEnemy();

 protected:
  void OnAwake() override;
  void OnStart() override;
  eng::TaskStatus OnUpdate() final;
  // A tick of the entrance itself: the enemy is held, neither frozen nor dead.
  virtual eng::TaskStatus Enter() = 0;

  Enemy* _enemy = nullptr;
  const eng::Transform* _transform = nullptr;
  const eng::Transform* _playerTransform = nullptr;
};

}  // namespace torvik
