#pragma once
// The Skith's attack: a marker wanders around the player during the precast, settles on the
// player's spot, and the claw drops on it; a player caught under it is lifted and raked five
// times. The attack sets the boss's `LastTimeAttack` at its end, so the idle pause paces it.
#include "engine/math/Vec.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/Scene.h"
#include "game/bosses/BaseBigBossAction.h"
#include "game/bosses/BigBossAttack.h"

namespace torvik {

class BossSkithBullet;

class SkithBossAttack : public BaseBigBossAction {
 public:
  static constexpr int Rakes = 5;
  static constexpr float DropHeight = 6;
  eng::PooledRef Bullet;  // the drop of the current attack
  eng::PooledRef Tam;     // the marker
  AttackState State = AttackState::None;
  float duration = 0;
  eng::Vec3 _targetPosition;
  bool _canAttack = false;
  int Damage = 4;
  float moveTamTime = 0;
  float countTime = 0;
  int turnCount = 0;

  template <class F>
  static void DeclareFields(F& f) {
    f.Int("Damage", &SkithBossAttack::Damage);
  }

 protected:
  void OnAwake() override;
  void OnStart() override;
  eng::TaskStatus OnUpdate() override;

 private:
  eng::Routine Drop();
  eng::Transform* Marker() const;
  void MoveMarker(eng::Vec3 to, float seconds);
};

}  // namespace torvik
