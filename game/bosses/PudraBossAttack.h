#pragma once
// The Pudra's strike: it marks the player's spot during the precast, then in its cast loop
// strikes it with a group of lightning bolts; a player still within 1 unit of the mark is hurt
// and turned into candy. Skipped while the player is candy already.
#include "engine/math/Vec.h"
#include "engine/pool/ObjectPool.h"
#include "game/bosses/BaseBigBossAction.h"
#include "game/bosses/BigBossAttack.h"

namespace torvik {

class GroupLightningBoltScript;
class PlayerController;

class PudraBossAttack : public BaseBigBossAction {
 public:
  static constexpr float StrikeAt = 0.4f, BoltsGoneAt = 0.7f;
  static constexpr float Reach = 1, Damage = 20;
  eng::PooledRef bullet;  // the bolt group of the current strike
  eng::Vec3 targetPosition;
  eng::PooledRef tam;
  AttackState State = AttackState::None;
  float duration = 0;
  float maxTime = 0;
  bool canAttack = true;
  PlayerController* _target = nullptr;

 protected:
  void OnStart() override;
  eng::TaskStatus OnUpdate() override;

 private:
  void Strike();
  GroupLightningBoltScript* Bolts() const;
};

}  // namespace torvik
