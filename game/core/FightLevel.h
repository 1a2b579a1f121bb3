#pragma once
// The level a fight takes place on, as fighters and the level's feature steps see it: the enemies
// on the strip, the play area and its walls, the story level's record, the ground flags, the time
// of the last enemy attack, the report of a death and the end of the level. The story level
// manager and the plain strip implement it.
#include <vector>

#include "engine/math/Vec.h"
#include "game/core/CharacterInfor.h"
#include "game/core/Enums.h"
#include "game/core/LevelSeams.h"

namespace eng {
class Component;
class GameObject;
}  // namespace eng

namespace torvik {

class BaseCharacter;
class Enemy;
struct EnemyInfor;
struct LevelInfor;

class FightLevel {
 public:
  static inline FightLevel* Current = nullptr;

  virtual ~FightLevel() = default;
  // Every enemy fighter on the strip (normal enemies and bosses), in spawn order.
  std::vector<BaseCharacter*> Enemies;
  // The big bosses of the level in play.
  std::vector<BaseCharacter*> BigBosses;
  bool IsIceMap = false;
  bool IsSlowMap = false;
  bool IsEnemyFastMove = false;
  bool CanRevive = true;
  double LastTimeEnemyAttack = 0;
  // The story level's record while one is in play; null elsewhere.
  const LevelInfor* CurLevelInfor = nullptr;
  float LeftBound = -14, RightBound = 14;  // x of the two bound walls
  // The invisible walls at the edges of the play area, solid to fighters, so a blow never
  // throws a fighter out of reach.
  eng::GameObject* LeftBoundBox = nullptr;
  eng::GameObject* RightBoundBox = nullptr;
  const std::vector<CharacterInfor>* EnemyInfors = nullptr;      // random looks
  const std::vector<CharacterInfor>* CharacterInfors = nullptr;  // fighter looks
  LevelSeams Seams;

  virtual void LoadMap(GameMode mode) { (void)mode; }
  virtual void ClearLevel() {}
  virtual void OnEnemyDead(Enemy& enemy) = 0;
  virtual int CurLevelIndex() const { return 0; }
  // The level is won; the completion sequence runs once however often this is called.
  virtual void ShowLevelComplete() {}
  // Readies a freshly spawned enemy for this level (look, HP, speed, tree) and counts it.
  virtual void InitEnemies(Enemy& enemy, eng::Vec3 pos, const EnemyInfor& enemyInfor,
                           int playerIndex) {
    (void)enemy, (void)pos, (void)enemyInfor, (void)playerIndex;
  }
  // The component whose routines live and die with the level: timed spawners run on it, so
  // clearing the level stops them with the waves.
  virtual eng::Component& RoutineHost() = 0;
  // An enemy leaving the strip for any reason stops being a neighbour.
  void Forget(const BaseCharacter* character);
};

}  // namespace torvik
