#pragma once
// Makes an ordinary enemy fighter act as a level's big boss: it joins the enemies when switched
// on, takes a random enemy look dressed as fighter 14 and the first pacing row, and its death
// explodes, kills every other enemy and wins the level like a big boss's. No level fields one
// yet.
#include "engine/scene/Component.h"

namespace torvik {

class BaseBigBoss;
class Enemy;

class EnemyBigBoss : public eng::Component {
 public:
  static constexpr int LookIndex = 14;

 protected:
  void OnEnabled() override;
  void OnStart() override;

 private:
  void OnEnemyDie();

  Enemy* _enemy = nullptr;
  BaseBigBoss* _boss = nullptr;
};

}  // namespace torvik
