#pragma once
// The story level in play: sets the play area and the camera, picks the level, runs its
// feature steps, releases the waves one after the other, keeps the counters of enemies alive
// and killed, hands the two attack slots to random enemies, and ends the level with the
// completion sequence that unlocks the next level. Also keeps the daily revive counter. In the
// one-on-one modes (tournament, versus, training) it places one opponent at a time instead.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "game/core/CharacterInfor.h"
#include "game/core/EnemyInfor.h"
#include "game/core/EnemyLevel.h"
#include "game/core/FightLevel.h"
#include "game/core/LevelFeatures.h"
#include "game/core/LevelInfor.h"

namespace eng {
class SettingsStore;
class Random;
}  // namespace eng

namespace torvik {

class Enemy;
struct TournamentData;

class LevelManager : public eng::Component, public FightLevel {
 public:
  static inline float MaxTimeCanAddEnemyAttack = 0.3f;
  static LevelManager* Instance() { return _instance; }
  // Back to the values a fresh game starts with (tests boot many games in one process).
  static void ResetStatics();

  // Settings store of the stored keys; the daily revive counter lives there.
  static inline eng::SettingsStore* Store = nullptr;
  static int NumRevive();
  static void SetNumRevive(int value);
  static std::string ReviveDay();
  static void SetReviveDay(const std::string& day);

  // Scene data.
  const std::vector<LevelInfor>* Levels = nullptr;
  const std::vector<EnemyLevel>* EnemyLevels = nullptr;
  std::vector<const eng::ObjectTemplate*> EnemyPrefabs;
  std::vector<const eng::ObjectTemplate*> BossPrefabs;
  const eng::ObjectTemplate* IndicatorPrefab = nullptr;
  float NormalMapRadius = 14;
  float BigBossMapRadius = 9;
  int zoomCamSize1 = 30, normalCamSize1 = 32;
  // The big-boss arena is seen from further out, so a boss twice a fighter's height fits whole.
  int zoomCamSize2 = 34, normalCamSize2 = 36;
  // The one-on-one modes: the tournament and versus opponent and the training partner (each
  // carries a TournamentInfor), the behaviour rows they fight by, and the tournament's opponent
  // of the current bout (a fighter catalogue index, -1 when no bout is left).
  const eng::ObjectTemplate* TournamentEnemyPrefab = nullptr;
  const eng::ObjectTemplate* TrainingEnemyPrefab = nullptr;
  const torvik::TournamentData* TournamentRows = nullptr;
  std::function<int()> TournamentTarget;
  std::function<int()> TournamentRound;
  // Revive once per fight, 2 s after the player goes down, while the popups do not exist.
  bool IsAutoRevive = true;
  // The steps the hazards, bosses and backgrounds fill in; a default that does nothing.
  LevelFeatures* Features = nullptr;

  // Play state.
  int CurWaveIndex = 0;
  bool IsEndWave = false;
  int TotalEnemiesInScene = 0;
  int TotalEnemiesOfLevel = 0;
  int TotalEnemyKilled = 0;
  static constexpr int BoundLayer = 4;
  // How far the view of a big boss's arena reaches past its walls (units): the boss is as wide as
  // a quarter of the view, and at a wall it would stand half out of the picture.
  static constexpr float kBigBossCameraPastWall = 2.5f;

  int CurLevelIndex() const override;
  // Also stores it under "_curLevelIndex".
  void SetCurLevelIndex(int index);

  void LoadMap(GameMode mode) override;
  // `pastWall`: how far the view may reach past each wall.
  void SetBounds(eng::Vec3 center, float radius, float normalCamSize, float zoomCamSize,
                 float pastWall = 0);
  // Builds what every fight uses before it starts (see the definition).
  void PrewarmFight();
  void PrewarmMovers();
  void LoadStoryMode();
  void LoadTournamentMode();
  void LoadVenusMode();
  void LoadTrainingMode();
  // Where a training partner appears: near the player, never beyond x = +-10.
  static eng::Vec3 TrainingSpawnPosition(float playerX, float bottomY, float topY,
                                         eng::Random& random);
  void SpawnEnemy();
  void InitEnemies(Enemy& enemy, eng::Vec3 pos, const EnemyInfor& enemyInfor,
                   int playerIndex) override;
  void OnEnemyDead(Enemy& enemy) override;
  void UpdateLevelProgress();
  int GetTotalEnemiesOfLevel() const;
  void ShowLevelComplete() override;
  eng::Component& RoutineHost() override { return *this; }
  void CheckUnlockLevel();
  void ClearLevel() override;
  void AddIndicator(Enemy& enemy);
  void AddRandomEnemyToAttackState();
  void SpawnBigBoss();
  // A new day starts the revive count afresh; run when the level manager is created.
  void CheckDailyRevive();
  // The player went down: a revive once per fight when IsAutoRevive, else the game is over.
  void CheckGameover();

  // Killed / total in [0, 1]; 0 for a level that counts no enemies.
  float Progress() const;
  // Where a wave entry appears: 1 to 2 units past a random edge of the view (`halfView` is half
  // its width on the fighting plane), moved to the other side when that lies beyond a bound wall.
  static eng::Vec3 EntrySpawnPosition(float cameraX, float halfView, float left, float right,
                                      float bottomY, float topY, eng::Random& random);

  // Run record for the summary.
  int WavesReleased() const { return _wavesReleased; }
  bool IsCompleted() const { return _isCompleted; }
  bool IsGameOver() const { return _isGameOver; }
  // The mode of the fight in play, and the opponents the one-on-one modes placed.
  GameMode Mode() const { return _mode; }
  int OpponentsPlaced() const { return _opponentsPlaced; }
  double CompletedAt() const { return _completedAt; }
  // Every enemy this level spawned, dead or alive.
  const std::vector<Enemy*>& Spawned() const { return _spawned; }

 protected:
  void OnCreated() override;
  void OnDestroyed() override;
  void OnUpdate() override;

 private:
  eng::Routine WaveRoutine(int waveIndex);
  eng::Routine EntryRoutine(const EnemyInfor* infor);
  eng::Routine CompletionWait();
  eng::Routine CompletionSequence();
  eng::Routine PopupDelay();
  eng::Routine BoutRoutine(int playerIndex, float hp, int row);
  eng::Routine TrainingRoutine();
  // Takes an opponent from the pool and readies it: look, place, HP, behaviour row.
  Enemy* PlaceOpponent(const eng::ObjectTemplate* prefab, eng::Vec3 pos, int playerIndex, float hp,
                       int row);
  void TraceBoutResult(bool isWon) const;
  bool IsWinHeldByFeature() const;
  float CameraX() const;
  // Once a second while traced: where the level's enemies are against the player and the view,
  // the measure of a level's dead time.
  void TraceField(double now);

  static inline LevelManager* _instance = nullptr;
  LevelFeatures _noFeatures;
  int _curLevelIndex = 0;
  int _wavesReleased = 0;
  bool _isCompletionWaiting = false;
  bool _isCompleted = false;
  bool _isGameOver = false;
  GameMode _mode = GameMode::StoryMode;
  int _opponentsPlaced = 0;
  double _completedAt = 0;
  double _completeStartReal = 0;
  double _nextFieldTraceAt = 0;
  std::vector<Enemy*> _spawned;
  std::vector<BaseCharacter*> _candidates;
};

}  // namespace torvik
