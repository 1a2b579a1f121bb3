#pragma once
// The steps of a story level's loading that belong to the map's features (bubbles, boxes,
// sitting groups, side walkers, the big boss, falling fire, barrels, beams, fire orbs, sticks,
// fire traps, spike traps, the big ball, rolling barrels) and the background. The level manager
// calls them in loading order; every step does nothing here, and the hazards, bosses and
// background code override the ones they bring. Timed spawners run as routines of
// `level.RoutineHost()`, so that clearing the level stops them with the waves.
namespace torvik {

class FightLevel;

class LevelFeatures {
 public:
  virtual ~LevelFeatures() = default;

  virtual void SpawnBubbles(FightLevel& level) { (void)level; }
  virtual void PlaceRandomBoxes(FightLevel& level) { (void)level; }
  // Sitting enemies and side walkers are counted in the level's total already: their
  // templates must carry IsReadyOnMap so their deaths do not count for the wave.
  virtual void PlaceSittingGroups(FightLevel& level) { (void)level; }
  virtual void StartSideWalkers(FightLevel& level) { (void)level; }
  // Takes the boss of CurLevelInfor->BigBossType from the pool and adds it to BigBosses; the
  // boss's death calls ShowLevelComplete.
  virtual void SpawnBigBoss(FightLevel& level) { (void)level; }
  virtual void StartFallingFire(FightLevel& level) { (void)level; }
  virtual void PlaceBarrels(FightLevel& level) { (void)level; }
  virtual void StartBeams(FightLevel& level) { (void)level; }
  virtual void StartFireOrbs(FightLevel& level) { (void)level; }
  virtual void PlaceSticks(FightLevel& level) { (void)level; }
  virtual void PlaceFireTraps(FightLevel& level) { (void)level; }
  virtual void PlaceSpikeTraps(FightLevel& level) { (void)level; }
  // The ball's destruction calls ShowLevelComplete.
  virtual void StartBigBall(FightLevel& level) { (void)level; }
  virtual void StartRollingBarrels(FightLevel& level) { (void)level; }
  virtual void LoadBackground(FightLevel& level) { (void)level; }
};

}  // namespace torvik
