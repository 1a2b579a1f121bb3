/*
 * Ties the enemies' task classes to string keys in a registry. The one function makes a Register
 * call per class, with the type as template argument and the key as text. Each key is spelled like
 * its class, but the language doesn't link the two: renaming a class leaves its key as it was, and
 * changing a key cuts off the tree files that still use the old one.
 */
#include "game/enemies/EnemyTasks.h"

#include "engine/bt/TaskRegistry.h"
#include "game/enemies/Boss1Input.h"
#include "game/enemies/Boss2Input.h"
#include "game/enemies/Boss3Input.h"
#include "game/enemies/Boss4Input.h"
#include "game/enemies/Boss5Input.h"
#include "game/enemies/Boss6Input.h"
#include "game/enemies/Boss7Input.h"
#include "game/enemies/CheckTarget.h"
#include "game/enemies/Enemy1Input.h"
#include "game/enemies/Enemy3Input.h"
#include "game/enemies/Enemy4Input.h"
#include "game/enemies/Enemy5Input.h"
#include "game/enemies/Enemy6Input.h"
#include "game/enemies/EnemyAttackCombo.h"
#include "game/enemies/EnemyBlockDamAction.h"
#include "game/enemies/EnemyIdleAction.h"
#include "game/enemies/EnemyInput.h"
#include "game/enemies/EnemyJumpAction.h"
#include "game/enemies/EnemyKraddInputAction.h"
#include "game/enemies/EnemyMoveAction.h"
#include "game/enemies/EnemyNormalSkillAction.h"
#include "game/enemies/EnemyRunOverAction.h"
#include "game/enemies/EnemyTeleAction.h"
#include "game/enemies/EnemyUpKiAction.h"
#include "game/enemies/MoveToPlayer.h"
#include "game/enemies/TournamentEnemyInputAction.h"
// Entrances and status tasks.
#include "game/enemies/CandyAction.h"
#include "game/enemies/FreezeAction.h"
#include "game/enemies/MoveFromSideAction.h"
#include "game/enemies/ShootBulletAction.h"
#include "game/enemies/SitInMapAction.h"

namespace torvik {

// The registry belongs to the caller and is only added to here. A new task needs its header
// included above as well as a line below, since the template argument must be a known type.
void RegisterEnemyTasks(eng::TaskRegistry& r) {
  r.Register<BaseEnemyInput>("BaseEnemyInput");
  r.Register<Enemy1Input>("Enemy1Input");
  r.Register<Enemy3Input>("Enemy3Input");
  r.Register<Enemy4Input>("Enemy4Input");
  r.Register<Enemy5Input>("Enemy5Input");
  r.Register<Enemy6Input>("Enemy6Input");
  r.Register<EnemyInput>("EnemyInput");
  r.Register<EnemyKraddInputAction>("EnemyKraddInputAction");
  r.Register<Boss1Input>("Boss1Input");
  r.Register<Boss2Input>("Boss2Input");
  r.Register<Boss3Input>("Boss3Input");
  r.Register<Boss4Input>("Boss4Input");
  r.Register<Boss5Input>("Boss5Input");
  r.Register<Boss6Input>("Boss6Input");
  r.Register<Boss7Input>("Boss7Input");
  r.Register<TournamentEnemyInputAction>("TournamentEnemyInputAction");
  r.Register<EnemyIdleAction>("EnemyIdleAction");
  r.Register<EnemyMoveAction>("EnemyMoveAction");
  r.Register<EnemyAttackCombo>("EnemyAttackCombo");
  r.Register<EnemyJumpAction>("EnemyJumpAction");
  r.Register<EnemyBlockDamAction>("EnemyBlockDamAction");
  r.Register<EnemyNormalSkillAction>("EnemyNormalSkillAction");
  r.Register<EnemyTeleAction>("EnemyTeleAction");
  // The key names only the task. Its tunable values, Duration and TimeToChangeToLoopAnim, have
  // keys of their own, given in the class's DeclareFields.
  r.Register<EnemyUpKiAction>("EnemyUpKiAction");
  r.Register<MoveToPlayer>("MoveToPlayer");
  r.Register<EnemyRunOverAction>("EnemyRunOverAction");
  r.Register<CheckTarget>("CheckTarget");
  // Entrances and status tasks.
  r.Register<SitInMapAction>("SitInMapAction");
  // Its base EntranceAction has no entry: Enter is pure virtual there, so no object of that class
  // can be made.
  r.Register<MoveFromSideAction>("MoveFromSideAction");
  r.Register<FreezeAction>("FreezeAction");
  r.Register<CandyAction>("CandyAction");
  r.Register<ShootBulletAction>("ShootBulletAction");
}

}  // namespace torvik
