/*
 * Fires one ki blast and holds the fighter until the shooting animation ends. OnAwake turns the
 * number from the tree file into a state, and OnStart readies the shot. The first tick of OnUpdate
 * pays the ki, starts the animation and fires; later ticks count the time down, and the last
 * writes the next state.
 */
#include "game/enemies/ShootBulletAction.h"

#include <string>

#include "engine/platform/Log.h"
#include "game/core/GameConfig.h"
#include "game/core/GameController.h"
#include "game/fighters/AnimController.h"
#include "game/fighters/BaseEnemy.h"
#include "game/fighters/CharacterHp.h"
#include "game/skills/KiBlast.h"
#include "game/skills/SkillTrace.h"

namespace torvik {

using eng::TaskStatus;

void ShootBulletAction::OnAwake() {
  BaseAction::OnAwake();
  constexpr int kLast = static_cast<int>(CharacterState::WalkStick);
  // Checked before the cast, so a number outside the range becomes None with a warning.
  if (_nextState >= 0 && _nextState <= kLast) {
    NextStateWhenFinish = static_cast<CharacterState>(_nextState);
  } else {
    eng::Log::Warn("ShootBulletAction: NextStateWhenFinish " + std::to_string(_nextState) +
                   " is no fighter state (0 to " + std::to_string(kLast) + "); None is used");
    NextStateWhenFinish = CharacterState::None;
  }
}

void ShootBulletAction::OnStart() {
  CanFire = true;
  IsRunning = false;
}

TaskStatus ShootBulletAction::OnUpdate() {
  BaseEnemy& o = *Owner;
  if (o.characterState != CharacterState::NormalSkill) return TaskStatus::Success;
  if (CheckBreakState()) return TaskStatus::Failure;
  if (!IsRunning) {
    if (CanFire && o.CharacterHp && o.CharacterHp->CurKi >= GameConfig::NormalSkillKi) {
      o.AnimController->StopMoveFx();
      o.CharacterHp->SubKi(GameConfig::NormalSkillKi);
      SkillTrace::KiSpent(o, GameConfig::NormalSkillKi, "ki_blast");
      IsRunning = true;
      if (GameController::Instance) GameController::Instance->PlaySound(FightSound::Counter);
      o.AnimController->Play(o.anim.skill0, 1);
      Duration = o.AnimController->GetAnimLeng(o.anim.skill0);
      // Marks 30% of the animation: for a 1 s clip CanFire is true again from about 0.3 s.
      // IsRunning still blocks a second blast until the clip is over.
      Duration2 = 0.3f * Duration;
      CanFire = false;
      o.IsMove = false;
      // The blast takes the shooter's side, so an enemy's blast hurts the player.
      KiBlast::Fire(o, Dam);
    }
    // Reached without a shot, as when ki is short; nothing was spent and the state is unchanged.
    if (!IsRunning) return TaskStatus::Success;
  }
  if (Duration2 <= 0) {
    CanFire = true;
    if (IsMovePress()) o.IsMove = false;
  }
  if (Duration > 0) {
    Duration -= DeltaTime();
    Duration2 -= DeltaTime();
    return TaskStatus::Running;
  }
  o.characterState = NextStateWhenFinish;
  o.AnimController->PlayLoop(o.anim.idle);
  IsRunning = false;
  return TaskStatus::Failure;
}

}  // namespace torvik
