#pragma once
// The big moves in the run trace: ki spent and gained, strong-attack grabs, ultimates starting
// and ending, projectiles spawned and removed, and every damage tick of a skill or bullet.
// Each call does nothing when no trace is open.
#include "engine/math/Vec.h"

namespace eng {
class GameObject;
}

namespace torvik {

class BaseEnemy;
class BaseCharacter;

class SkillTrace {
 public:
  static void KiSpent(const BaseEnemy& fighter, float amount, const char* reason);
  static void KiGained(const BaseEnemy& fighter, float amount, const char* reason);
  static void Grab(const BaseEnemy& fighter, const BaseCharacter* victim, bool isPulled);
  static void UltimateStart(const BaseEnemy& fighter, int type, bool isMelee);
  static void UltimateEnd(const BaseEnemy& fighter, bool isCut);
  // `dam` and `direct` for bullets (0 and zero for skills that find their own way).
  static void Spawned(const eng::GameObject& projectile, const BaseEnemy* owner, eng::Vec3 at,
                      float dam = 0, eng::Vec3 direct = {});
  static void Removed(const eng::GameObject& projectile);
  static void Tick(const eng::GameObject& projectile, const BaseCharacter& victim, int tick,
                   float damage, bool isKnock);
};

}  // namespace torvik
