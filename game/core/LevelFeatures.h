#pragma once
// The steps of a story level's loading that belong to the map's features (bubbles, boxes,
// sitting groups, side walkers, the big boss, falling fire, barrels, beams, fire orbs, sticks,
// fire traps, spike traps, the big ball, rolling barrels) and the background. The level manager
// calls them in loading order; every step does nothing here, and the hazards, bosses and
// background code override the ones they bring. Timed spawners should run as routines of the
// level manager (`level.StartRoutine`), so that clearing the level stops them with the waves.
namespace torvik {

class LevelManager;

class LevelFeatures {
 public:
  virtual ~LevelFeatures() = default;

  virtual void SpawnBubbles(LevelManager& level) { (void)level; }
  virtual void PlaceRandomBoxes(LevelManager& level) { (void)level; }
  // Sitting enemies and side walkers are counted in the level's total already: their
  // templates must carry IsReadyOnMap so their deaths do not count for the wave.
  virtual void PlaceSittingGroups(LevelManager& level) { (void)level; }
  virtual void StartSideWalkers(LevelManager& level) { (void)level; }
  // Takes the boss of CurLevelInfor->BigBossType from the pool and adds it to BigBosses; the
  // boss's death calls ShowLevelComplete.
  virtual void SpawnBigBoss(LevelManager& level) { (void)level; }
  virtual void StartFallingFire(LevelManager& level) { (void)level; }
  virtual void PlaceBarrels(LevelManager& level) { (void)level; }
  virtual void StartBeams(LevelManager& level) { (void)level; }
  virtual void StartFireOrbs(LevelManager& level) { (void)level; }
  virtual void PlaceSticks(LevelManager& level) { (void)level; }
  virtual void PlaceFireTraps(LevelManager& level) { (void)level; }
  virtual void PlaceSpikeTraps(LevelManager& level) { (void)level; }
  // The ball's destruction calls ShowLevelComplete.
  virtual void StartBigBall(LevelManager& level) { (void)level; }
  virtual void StartRollingBarrels(LevelManager& level) { (void)level; }
  virtual void LoadBackground(LevelManager& level) { (void)level; }
};

}  // namespace torvik
