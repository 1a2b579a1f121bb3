#pragma once
// A boss's ranged volley: the precast (with the camera trembling), then one projectile at the
// end of the precast and one more at the start of each cycle of the cast loop, until the
// level's `AmountBulletOfBigBoss` have left at the end of a cycle. Hits only flash the boss.
#include "game/bosses/BaseBigBossAction.h"

namespace torvik {

enum class AttackState : std::int32_t { None = 0, Precast = 1, SkillCastLoop = 2 };

class BigBossAttack : public BaseBigBossAction {
 public:
  AttackState State = AttackState::None;
  float duration = 0;
  bool canAttack = false;
  int numBulletsInOneTurn = 3;
  int countBullets = 0;

 protected:
  void OnAwake() override;
  void OnStart() override;
  eng::TaskStatus OnUpdate() override;

 private:
  void Fire();
};

}  // namespace torvik
