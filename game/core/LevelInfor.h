#pragma once
// A story level as authored: its background, its waves and one block of settings per level
// feature. Read-only during play; the level manager runs it and the feature spawners read it.
#include <vector>

#include "engine/math/Vec.h"
#include "game/core/Enums.h"
#include "game/core/WaveInfor.h"

namespace torvik {

struct LevelInfor {
  int BackgroundIndex = 0;
  std::vector<WaveInfor> Waves;

  bool IsSpikeTrapMap = false;
  int AmoundOfSpikeTrap = 0;

  // Groups of enemies sitting in the map from the start.
  bool IsNgoiSanMap = false;
  int SoNhomTrenMap = 0;   // groups
  int SoLuongMoiNhom = 0;  // enemies per group

  // Enemies walking in from both edges, one pair per step.
  bool IsMoveFrom2Side = false;
  int NumEnemyMoveFromSide = 0;
  int DelaySpawnMoveFromSide = 0;  // whole seconds between two pairs

  bool IsGay = false;  // kept for the data format; nothing reads it
  int NumGay = 0;      // kept for the data format; nothing reads it

  // Fire balls falling from the sky.
  bool IsFireBullet = false;
  int NumOfFireBulletsFallingAtTheSameTime = 0;
  float DelayBetween2FireBulletFalling = 0;
  eng::Vec3 FireBulletFallDirrect;  // must point down (y < 0) where falling fire is on

  bool IsBarrel = false;
  int NumberOfNormalBarrel = 0;
  int NumberOfRedBarrel = 0;   // fire barrels
  int NumberOfBlueBarrel = 0;  // ice barrels

  bool IsMeoBay = false;  // kept for the data format; nothing reads it
  bool IsIceMap = false;
  bool IsEnemyFastMove = false;

  // Energy-wave beams (or the freezing laser) crossing the map.
  bool IsSurjaMap = false;
  torvik::MapSurjaType MapSurjaType = torvik::MapSurjaType::NormalSurja;
  float DelayTimeSurja = 0;
  float DelayFirstTimeSurja = 5;
  int SurjaDirect = 0;  // 1 from the left, 0 a random side per beam, anything else from the right

  bool IsFireOrbMap = false;
  float DelayTimeFireOrb = 8;
  float DelayFirstTimeFireOrb = 5;
  int FireOrbDirect = 0;  // as SurjaDirect

  bool IsStick = false;
  int AmountOfStick = 0;

  bool IsBigBoss = false;
  int AmountBulletOfBigBoss = 2;
  torvik::BigBossType BigBossType = torvik::BigBossType::Monkey;

  bool IsSlowMap = false;

  // Fire traps; MaxAmountSpitFire is also the number of traps placed.
  bool IsSpitFire = false;
  float DelaySpitFire = 3;
  float DelayFirstSpitFire = 5;
  int MinAmountSpitFire = 0;
  int MaxAmountSpitFire = 0;

  bool IsBigBall = false;

  bool IsRollBarrel = false;
  float MinBarrelFireRate = 5;
  float MaxBarrelFireRate = 5;

  bool operator==(const LevelInfor&) const = default;
};

}  // namespace torvik
