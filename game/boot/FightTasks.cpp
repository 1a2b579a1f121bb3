/*
 * Ties the strings in the tree files to C++ task types by filling one registry: shared fighter
 * tasks first, then the enemies' tasks, the big moves and the bosses' tasks.
 */
#include "game/boot/FightTasks.h"

#include "engine/bt/TaskRegistry.h"
#include "game/actions/CharacterHit.h"
#include "game/actions/CharaterHitGay.h"
#include "game/actions/EnemyStandInput.h"
#include "game/actions/PlayerAttackCombo.h"
#include "game/actions/PlayerBlockAction.h"
#include "game/actions/PlayerDashAction.h"
#include "game/actions/PlayerInput.h"
#include "game/actions/PlayerMoveAction.h"
#include "game/actions/ReviveAction.h"
#include "game/actions/TeleAttackAction.h"
#include "game/actions/WalkStickAction.h"
#include "game/bosses/BossTasks.h"
#include "game/enemies/EnemyTasks.h"
// Big moves: charge, counter, strong attack, ki blast and ultimate.
#include "game/actions/PlayerNormalSkillAction.h"
#include "game/actions/PowerAndBlockAction.h"
#include "game/actions/PowerAndDashAction.h"
#include "game/actions/UltimateAction.h"

namespace torvik {

// Has to run before a tree is loaded with this registry; GameBoot::Build calls it just ahead of
// making its TreeLoader. A new task needs a line here, or in the enemy or boss registration,
// before a tree can name it.
void RegisterFightTasks(eng::TaskRegistry& r) {
  r.Register<SwitchToIdleState>("SwitchToIdleState");
  r.Register<PlayerInput>("PlayerInput");
  r.Register<PlayerMoveAction>("PlayerMoveAction");
  r.Register<PlayerDashAction>("PlayerDashAction");
  r.Register<PlayerBlockAction>("PlayerBlockAction");
  r.Register<PlayerAttackCombo>("PlayerAttackCombo");
  r.Register<TeleAttackAction>("TeleAttackAction");
  r.Register<WalkStickAction>("WalkStickAction");
  r.Register<CharacterHit>("CharacterHit");
  // The spelling inside the quotes is the name a tree looks up, so changing it means changing the
  // tree files as well.
  r.Register<CharaterHitGay>("CharaterHitGay");
  r.Register<ReviveAction>("ReviveAction");
  r.Register<EnemyStandInput>("EnemyStandInput");
  // Enemy decisions and actions.
  RegisterEnemyTasks(r);
  // Big moves.
  r.Register<PowerAndBlockAction>("PowerAndBlockAction");
  r.Register<PowerAndDashAction>("PowerAndDashAction");
  r.Register<PlayerNormalSkillAction>("PlayerNormalSkillAction");
  r.Register<UltimateAction>("UltimateAction");
  // Big bosses.
  RegisterBossTasks(r);
}

}  // namespace torvik
