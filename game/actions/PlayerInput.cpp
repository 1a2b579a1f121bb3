/*
 * Turns the player's buttons into the next characterState, and runs the ki charge while Gong is
 * held. IsRunning means a charge is under way, and it changes what Attack, Guard and NormalSkill
 * lead to. The order of the tests decides when several buttons go down together. Running keeps the
 * charge going, Success leaves the state for the tree to act on, and Failure reports a blow,
 * freeze or candy state.
 */
#include "game/actions/PlayerInput.h"

#include "engine/camera/CameraController.h"
#include "engine/scene/GameObject.h"
#include "game/controls/FightControls.h"
#include "game/core/GameConfig.h"
#include "game/core/GameController.h"
#include "game/fighters/AnimController.h"
#include "game/fighters/BaseEnemy.h"
#include "game/fighters/CharacterHp.h"

namespace torvik {

using eng::TaskStatus;
constexpr eng::ButtonId Attack = FightControls::Attack;
constexpr eng::ButtonId Dash = FightControls::Dash;
constexpr eng::ButtonId Gong = FightControls::Gong;
constexpr eng::ButtonId Guard = FightControls::Guard;
constexpr eng::ButtonId NormalSkill = FightControls::NormalSkill;
constexpr eng::ButtonId Ultimate = FightControls::Ultimate;

void PlayerInput::OnStart() {
  IsRunning = false;
  // ResetCharging leaves this and the two flags below alone; they begin anew here.
  CountTime1 = 0;
  IsRunLoopAnim = false;
  IsUpKi = false;
}

void PlayerInput::StopShake() {
  auto* gc = GameController::Instance;
  if (gc && gc->Camera()) gc->Camera()->StopConstantShake(0.05f);
}

void PlayerInput::ResetCharging() {
  // Tested first, so calling this without a charge does nothing to the fighter.
  if (IsRunning) Owner->StopActiveSuper();
  IsRunning = false;
}

TaskStatus PlayerInput::OnUpdate() {
  BaseEnemy& o = *Owner;
  if (o.IsWalkStick) {
    o.characterState = CharacterState::WalkStick;
    return TaskStatus::Success;
  }
  if (CheckBreakState()) {
    StopShake();
    ResetCharging();
    return TaskStatus::Failure;
  }
  if (IsPressed(Gong)) {
    o.RunActiveSuper();
    // Read right after RunActiveSuper, while its clip is the current one; it sets how long the
    // charge waits before the loop.
    TimeToChangeToLoopAnim = o.AnimController->GetCurAnimLeng();
  }
  // Only a charge begun with a press goes on while the button stays held: one a hit broke off
  // does not come back (with its shake) when the fighter is up again, until "Gong" is pressed anew.
  if (IsHeld(Gong) && (IsRunning || IsPressed(Gong))) {
    auto* gc = GameController::Instance;
    if (gc && gc->Camera() && !gc->Camera()->IsConstantShaking()) gc->Camera()->ConstantShake(0);
    IsRunning = true;
  }
  if (IsReleased(Gong)) {
    StopShake();
    ResetCharging();
  }
  float ki = o.CharacterHp->CurKi;
  if (IsPressed(Attack)) {
    o.characterState = IsRunning ? CharacterState::StrongAttack : CharacterState::AttackCombo;
  } else if (IsPressed(Dash)) {
    StopShake();
    o.characterState = CharacterState::Dash;
  } else if (IsPressed(Ultimate) && ki >= GameConfig::UltimateKi) {
    o.characterState = CharacterState::Ulitimate;
  } else {
    if (IsPressed(NormalSkill)) {
      StopShake();
      // During a charge this button asks for the ultimate and its higher price; otherwise it is
      // the normal skill. If the ki falls short, the Guard test below still runs.
      if (IsRunning && ki >= GameConfig::UltimateKi) {
        o.characterState = CharacterState::Ulitimate;
        ResetCharging();
        return TaskStatus::Success;
      }
      if (!IsRunning && ki >= GameConfig::NormalSkillKi) {
        ResetCharging();
        o.characterState = CharacterState::NormalSkill;
        return TaskStatus::Success;
      }
    }
    if (IsPressed(Guard)) {
      StopShake();
      o.characterState = IsRunning ? CharacterState::CounterPrepare : CharacterState::BlockDam;
    } else {
      if (IsReleased(Guard)) {
        o.StopBlockState();
        o.characterState = CharacterState::None;
      }
      if (!IsRunning) return TaskStatus::Success;
      // The start-up clip brings no ki: if it lasts 0.5 s, the first 0.5 s only count time, and
      // after that each update adds KiUpValue.
      if (CountTime1 < TimeToChangeToLoopAnim) {
        CountTime1 += DeltaTime();
        return TaskStatus::Running;
      }
      if (!IsRunLoopAnim) {
        IsRunLoopAnim = true;
        o.AnimController->PlayLoop(o.anim.charge);
      }
      o.CharacterHp->AddKi(GameConfig::KiUpValue);
      if (!IsUpKi) {
        IsUpKi = true;
        if (o.EffectActiveSuper) o.EffectActiveSuper->SetActive(true);
      }
      CountTime1 += DeltaTime();
      return TaskStatus::Running;
    }
  }
  // Reached once Attack, Dash, Ultimate or Guard has set a state. The charge ends only now because
  // Attack and Guard chose theirs by IsRunning.
  ResetCharging();
  return TaskStatus::Success;
}

}  // namespace torvik
