#pragma once
// A set of level features that brings some steps and hands every other step to the next set
// in the chain, so several sets can serve one level. Override the steps the set brings.
#include "game/core/LevelFeatures.h"

namespace torvik {

class ChainedFeatures : public LevelFeatures {
 public:
  LevelFeatures* Next = nullptr;

  void SpawnBubbles(FightLevel& level) override;
  void PlaceRandomBoxes(FightLevel& level) override;
  void PlaceSittingGroups(FightLevel& level) override;
  void StartSideWalkers(FightLevel& level) override;
  void SpawnBigBoss(FightLevel& level) override;
  void StartFallingFire(FightLevel& level) override;
  void PlaceBarrels(FightLevel& level) override;
  void StartBeams(FightLevel& level) override;
  void StartFireOrbs(FightLevel& level) override;
  void PlaceSticks(FightLevel& level) override;
  void PlaceFireTraps(FightLevel& level) override;
  void PlaceSpikeTraps(FightLevel& level) override;
  void StartBigBall(FightLevel& level) override;
  void StartRollingBarrels(FightLevel& level) override;
  void LoadBackground(FightLevel& level) override;
};

}  // namespace torvik
