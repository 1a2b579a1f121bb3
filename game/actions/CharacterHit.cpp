/*
 * Turns the hit flags on a fighter into one reaction and steps it until it ends. While IsRunning
 * is false OnUpdate picks HitState; the chosen method then plays its phases, with StartTime
 * counting up to WaitDuration and IsEnterState marking the entry work as done. A finished reaction
 * clears IsRunning and answers Failure, so the next update chooses afresh from the flags.
 */
#include "game/actions/CharacterHit.h"

#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/GameController.h"
#include "game/fighters/AnimController.h"
#include "game/fighters/BaseEnemy.h"
#include "game/fighters/FightTrace.h"
#include "game/fighters/PlayerController.h"

namespace torvik {

using eng::TaskStatus;

void CharacterHit::OnStart() {
  HitState = eHitState::None;
  IsRunning = IsEnterState = IsStandup = false;
}

void CharacterHit::ResetToIdle() {
  // A hit cancels what the fighter was doing: the interrupted action does not resume.
  Owner->characterState = CharacterState::None;
  Owner->AnimController->SetGhostTrail(false);
  Owner->AnimController->PlayLoop(Owner->anim.idle);
  // Both are dropped so a blow taken during the reaction does not start another stagger straight
  // after it.
  Owner->IsTakeDam = false;
  Owner->IsDam = false;
}

TaskStatus CharacterHit::OnUpdate() {
  BaseEnemy& o = *Owner;
  // The order of the tests is the priority: death first, then Knockdown2, Knockdown and the plain
  // stagger. With both knock-down flags set, Knockdown2 plays and clears both at its end.
  if (!IsRunning) {
    if (o.IsDead)
      HitState = eHitState::Dead;
    else if (o.IsKnowdown2)
      HitState = eHitState::Knockdown2;
    else if (o.IsKnowdown)
      HitState = eHitState::Knockdown;
    else if (o.IsTakeDam) {
      HitState = eHitState::NormalHit;
      o.IsTakeDam = false;
    } else {
      HitState = eHitState::None;
      return TaskStatus::Failure;
    }
    IsRunning = true;
    // NormalHit and Dead leave this true when they finish, so without the reset the next reaction
    // would skip its entry work.
    IsEnterState = false;
  }
  switch (HitState) {
    case eHitState::NormalHit:
      return NormalHit();
    case eHitState::Knockdown:
      return Knockdown(false);
    case eHitState::Knockdown2:
      return Knockdown(true);
    case eHitState::Dead:
      return Dead();
    case eHitState::None:
      break;
  }
  return TaskStatus::Failure;
}

TaskStatus CharacterHit::NormalHit() {
  BaseEnemy& o = *Owner;
  // A stagger gives way to anything stronger. The flag stays set, so the next OnUpdate picks the
  // death or knock-down.
  if (o.IsDead || o.IsKnowdown || o.IsKnowdown2) {
    IsRunning = false;
    return TaskStatus::Failure;
  }
  // A further blow restarts the stagger: its animation and clock begin again below.
  if (o.IsDam) {
    o.IsDam = false;
    IsEnterState = false;
  }
  if (!IsEnterState) {
    IsEnterState = true;
    RunIdleSauHit = false;
    o.RunHitAnim();
    StartTime = 0;
    // Holds a little past the clip: a 0.4 s animation staggers for 0.6 s.
    WaitDuration = o.AnimController->GetCurAnimLeng() + 0.2f;
  }
  if (StartTime < WaitDuration) {
    StartTime += DeltaTime();
    return TaskStatus::Running;
  }
  // The wait above serves two phases; RunIdleSauHit tells that the recovery after the stagger has
  // also passed.
  if (RunIdleSauHit) {
    ResetToIdle();
    IsRunning = false;
    return TaskStatus::Failure;
  }
  // An AI fighter idles for 0.5 to 0.9 s before acting again; a player's wait is 0, so the next
  // update ends the reaction.
  if (o.IsAI) {
    WaitDuration = eng::Random::Global().Range(0.5f, 0.9f);
    o.AnimController->SetGhostTrail(false);
    o.AnimController->PlayLoop(o.anim.idle);
  } else {
    WaitDuration = 0;
  }
  StartTime = 0;
  RunIdleSauHit = true;
  return TaskStatus::Running;
}

TaskStatus CharacterHit::Knockdown(bool isTeleport) {
  BaseEnemy& o = *Owner;
  if (o.IsDead || o.BreakKnockout) {
    o.BreakKnockout = false;
    IsRunning = false;
    IsEnterState = false;
    return TaskStatus::Failure;
  }
  auto& tweens = o.GetScene().Tweens();
  if (!IsEnterState) {
    IsEnterState = true;
    StartTime = 0;
    inHit = IsStandup = IsNga = false;
    WaitDuration = 0.15f;
    if (!isTeleport && eng::Random::Global().Range(0, 100) <= 50 && GameController::Instance)
      GameController::Instance->SlowAndZoomCameraEffect();
    o.AnimController->Play2(o.anim.knockout);
    // A timer left from an earlier knock-down would otherwise switch the ghost trail off too soon.
    // The new tween animates nothing and serves as a 0.4 s delay; it captures the AnimController
    // pointer, not this task.
    tweens.Kill(delayTween);
    delayTween = tweens.Float(0, 1, 0.4f, [](float) {})
                     .OnComplete([ac = o.AnimController] { ac->SetGhostTrail(false); })
                     .Handle();
    FightTrace::Knockdown(o, isTeleport);
  }
  // Gates every phase in turn: 0.15 s of knockout, the fall, then the stand-up. With clips of 0.5
  // s and 0.7 s that is at least 1.35 s.
  if (StartTime < WaitDuration) {
    StartTime += DeltaTime();
    return TaskStatus::Running;
  }
  // The fall waits until the body has stopped being moved by the blow, however long that takes.
  if (o.IsMoveWithKnockdown) return TaskStatus::Running;
  if (!IsNga) {
    IsNga = true;
    o.AnimController->Play(o.anim.knockoutFall, 1);
    StartTime = 0;
    WaitDuration = o.AnimController->GetAnimLeng(o.anim.knockoutFall);
    return TaskStatus::Running;
  }
  if (!IsStandup) {
    IsStandup = true;
    o.AnimController->Play(o.anim.standup, 1);
    StartTime = 0;
    WaitDuration = o.AnimController->GetAnimLeng(o.anim.standup);
    return TaskStatus::Running;
  }
  o.IsMove = false;
  o.IsKnowdown = false;
  // A plain knock-down leaves this flag alone, so one raised meanwhile is still played next.
  if (isTeleport) o.IsKnowdown2 = false;
  ResetToIdle();
  o.AnimController->SetGhostTrail(false);
  IsRunning = false;
  return TaskStatus::Failure;
}

TaskStatus CharacterHit::Dead() {
  BaseEnemy& o = *Owner;
  // Null for other fighters, which skip the shadow and game-over steps.
  auto* player = dynamic_cast<PlayerController*>(&o);
  if (!IsEnterState) {
    IsEnterState = true;
    StartTime = 0;
    WaitDuration = 3;
    o.AnimController->RunDieAnim([f = &o] { f->RemoveCharacter(); });
  }
  if (StartTime < WaitDuration) {
    if (player && StartTime > 0.667f && player->Shadow) player->Shadow->SetActive(false);
    StartTime += DeltaTime();
    return TaskStatus::Running;
  }
  IsRunning = false;
  if (!player) return TaskStatus::Failure;
  // The game-over check is made only while the fight is still being played, and before the
  // player's object is switched off.
  if (GameController::GameState == GameState::Playing) {
    auto* gc = GameController::Instance;
    if (gc && gc->Seams.CheckGameover) gc->Seams.CheckGameover();
    o.GetGameObject().SetActive(false);
  }
  return TaskStatus::Failure;
}

}  // namespace torvik
