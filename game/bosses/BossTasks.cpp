/*
 * Fills the task registry with the bosses' behaviour-tree tasks, the shared ones as well as those
 * of a single boss, so that a tree can name a task and get its class.
 */
#include "game/bosses/BossTasks.h"

#include "engine/bt/TaskRegistry.h"
#include "game/bosses/BigBossAttack.h"
#include "game/bosses/BigBossHit.h"
#include "game/bosses/BigBossIdle.h"
#include "game/bosses/BossKraddAttackAction.h"
#include "game/bosses/BossKraddHit.h"
#include "game/bosses/BossKraddIdleAction.h"
#include "game/bosses/BossKraddInputAction.h"
#include "game/bosses/BossKraddMoveToPlayerAction.h"
#include "game/bosses/PudraBossAttack.h"
#include "game/bosses/PudraTeleAction.h"
#include "game/bosses/SkithBossAttack.h"
#include "game/bosses/StartMonkeyBossAction.h"

namespace torvik {

// The strings are keys used by the tree data. A class can be renamed without touching its string,
// but a changed string needs the same change in the trees that use it.
void RegisterBossTasks(eng::TaskRegistry& r) {
  r.Register<StartMonkeyBossAction>("StartMonkeyBossAction");
  r.Register<BigBossIdle>("BigBossIdle");
  r.Register<BigBossHit>("BigBossHit");
  r.Register<BigBossAttack>("BigBossAttack");
  r.Register<BossKraddInputAction>("BossKraddInputAction");
  r.Register<BossKraddIdleAction>("BossKraddIdleAction");
  r.Register<BossKraddMoveToPlayerAction>("BossKraddMoveToPlayerAction");
  r.Register<BossKraddAttackAction>("BossKraddAttackAction");
  r.Register<BossKraddHit>("BossKraddHit");
  r.Register<SkithBossAttack>("SkithBossAttack");
  r.Register<PudraBossAttack>("PudraBossAttack");
  r.Register<PudraTeleAction>("PudraTeleAction");
}

}  // namespace torvik
