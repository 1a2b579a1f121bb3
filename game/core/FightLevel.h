#pragma once
// What a fighter asks of the level it fights on: the enemies on the strip, the level's ground
// flags, the time of the last enemy attack, and the report of a death. The plain strip fills it
// until story levels exist; the level manager takes it over then.
#include <vector>

#include "game/core/Enums.h"

namespace torvik {

class BaseCharacter;
class Enemy;

class FightLevel {
 public:
  static inline FightLevel* Current = nullptr;

  virtual ~FightLevel() = default;
  // Every enemy fighter on the strip (normal enemies and bosses), in spawn order.
  std::vector<BaseCharacter*> Enemies;
  bool IsIceMap = false;
  bool IsSlowMap = false;
  bool IsEnemyFastMove = false;
  bool CanRevive = true;
  double LastTimeEnemyAttack = 0;

  virtual void LoadMap(GameMode mode) { (void)mode; }
  virtual void ClearLevel() {}
  virtual void OnEnemyDead(Enemy& enemy);
  // An enemy leaving the strip for any reason stops being a neighbour.
  void Forget(const BaseCharacter* character);
};

}  // namespace torvik
