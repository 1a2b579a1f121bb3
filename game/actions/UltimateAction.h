#pragma once
// The action of state Ulitimate, for the player and for AI fighters: spends 50 ki, plays the
// ultimate animation, spawns the ultimate's projectile when its data says, keeps the fighter
// invulnerable while the projectile is out, darkens the screen and shakes the camera for the
// player, and clears everything at the end or when a hit lands before the projectile is out.
// The kid and ape forms swing a melee blow that lands 0.8 s in instead.
// Answers Success outside its state, Failure when broken (hit) or short of ki, else Running.
#include <array>

#include "engine/bt/FieldSet.h"
#include "engine/pool/ObjectPool.h"
#include "engine/routine/RoutineRunner.h"
#include "game/actions/BaseAction.h"

namespace torvik {

struct PrefabInfor;
struct UltimateDataItem;

class UltimateAction : public BaseAction {
 public:
  CharacterState NextStateWhenFinish = CharacterState::None;
  bool IsRunning = false;
  float Duration = 0;
  bool IsShow = false;
  float ultimateRunTime = 0;
  int spawnPrepareFxIndex = 0;
  int spawnAuraFxIndex = 0;
  bool isSpawnProjectile = false;
  // Spawned projectiles that do not remove themselves; cleared with the ultimate.
  std::array<eng::PooledRef, 4> auraFxSpawn{};
  std::size_t auraFxCount = 0;
  eng::RoutineHandle _Routine;
  float UltimateDuration = 0;
  float curTime = 0;
  // The tree may set the state that follows the ultimate (a CharacterState value; -1 keeps None).
  int NextState = -1;

  static void DeclareFields(eng::FieldSet<UltimateAction>& fields) {
    fields.Int("NextStateWhenFinish", &UltimateAction::NextState);
  }

  // The ultimate entry of the owner, or null when the catalogue has none for its kind.
  const UltimateDataItem* Data() const;

 protected:
  void OnAwake() override;
  eng::TaskStatus OnUpdate() override;

 private:
  void StartUltimate();
  void ProjectileStep();
  void SpawnProjectile(const PrefabInfor& infor);
  eng::Vec3 CalculatorSpawnPosition(eng::Vec3 offset) const;
  void EndUltimate(bool isCut);
  void ClearEffect();
  bool IsMelee() const;
};

}  // namespace torvik
