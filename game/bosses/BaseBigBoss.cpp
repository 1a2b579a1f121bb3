/*
 * Shared behaviour of the big bosses: taking blows, being pushed, facing the target and dying.
 * Both TakeDam overloads reduce the attacker to an x position and meet in ApplyHit, which lowers
 * the health, pushes the body and calls AfterHit. SetDie marks the boss dead once, tells the
 * listeners and starts a routine that plays the explosions, takes the other enemies along, hands
 * the win to the level and gives the object back to the pool. IsStarted and IsDead gate the
 * damage, and OnEnabled resets them for each reuse.
 */
#include "game/bosses/BaseBigBoss.h"

#include <algorithm>
#include <vector>

#include "engine/camera/CameraController.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/trace/Trace.h"
#include "game/bosses/BigBossAnimController.h"
#include "game/bosses/BossHp.h"
#include "game/core/EffectManager.h"
#include "game/core/FightLevel.h"
#include "game/core/GameController.h"
#include "game/core/GamePool.h"
#include "game/core/Yielders.h"
#include "game/fighters/BaseEnemy.h"

namespace torvik {

namespace {

// Labels for the trace; a value outside the enum gives "?".
const char* SourceName(DamSource s) {
  switch (s) {
    case DamSource::NormalDam:
      return "NormalDam";
    case DamSource::UltimateDam:
      return "UltimateDam";
    case DamSource::NormalSkillDam:
      return "NormalSkillDam";
  }
  return "?";
}

// The win waits for a player who is up: a boss that dies while the player is down completes
// the level on the revive, never behind the game-over popup, and a new load drops it.
eng::Routine WinWhenPlaying(FightLevel* level) {
  co_await eng::WaitUntil{[] { return GameController::GameState == GameState::Playing; }};
  level->ShowLevelComplete();
}

}  // namespace

void BaseBigBoss::OnCreated() {
  BaseCharacter::OnCreated();
  eng::GameObject& o = GetGameObject();
  AnimController = o.GetComponent<BigBossAnimController>();
  BossHp = o.GetComponent<torvik::BossHp>();
  Trans = &GetTransform();
  Rigid = o.GetComponent<eng::Rigidbody2D>();
  // No gravity and no rotation: the boss moves only by the velocity it is given, and the high drag
  // makes a single push die out by itself.
  if (Rigid) {
    Rigid->SetBodyType(eng::RigidbodyType2D::Dynamic);
    Rigid->SetGravityScale(0);
    Rigid->SetLinearDrag(15);
    Rigid->SetFreezeRotation(true);
  }
}

void BaseBigBoss::OnEnabled() {
  // Parts added after the boss on its object are taken here.
  if (!AnimController) AnimController = GetGameObject().GetComponent<BigBossAnimController>();
  // Looked up only when still missing, so a part found in OnCreated is kept.
  if (!BossHp) BossHp = GetGameObject().GetComponent<torvik::BossHp>();
  IsDead = false;
  NumOfHit = 0;
  IsStarted = false;
  // A boss back from the pool fights a new fight: nothing of the last one is pending.
  isTakeDam = isKnockout = false;
}

double BaseBigBoss::Now() const { return GetScene().Time().Time(); }
float BaseBigBoss::DeltaTime() const { return GetScene().Time().DeltaTime(); }

// A blow from a fighter: its position decides the side of the push, and AfterHit is told that a
// fighter struck.
void BaseBigBoss::TakeDam(float dam, bool isKnowdown, eng::Vec3 damDirect, BaseCharacter* ower,
                          DamSource damSource) {
  const float x = ower ? ower->GetTransform().Position().x : damDirect.x;
  ApplyHit(dam, isKnowdown, damDirect, x, damSource, true);
}

// The same for an attacker known only by its transform; the last flag is false, so AfterHit can
// tell the two apart.
void BaseBigBoss::TakeDam(float dam, bool isKnowdown, eng::Vec3 damDirect, eng::Transform* ower,
                          DamSource damSource) {
  const float x = ower ? ower->Position().x : damDirect.x;
  ApplyHit(dam, isKnowdown, damDirect, x, damSource, false);
}

void BaseBigBoss::ApplyHit(float dam, bool isKnowdown, eng::Vec3 damDirect, float attackerX,
                           DamSource damSource, bool isFighterAttacker) {
  // A boss already exploding takes no more blows: one death, one win.
  if (IsDead) return;
  // Listeners and the hit count see blows even before the fight has started; health, push and
  // trace wait for IsStarted.
  if (OnHit) OnHit(dam);
  ++NumOfHit;
  if (IsStarted) {
    isTakeDam = true;
    isKnockout = isKnowdown;
    // Health drops before the trace event, so the event reports what is left after the blow.
    if (BossHp) BossHp->SubHp(dam);
    auto& tr = eng::Trace::Global();
    if (tr.IsOn())
      tr.Event("big_boss_hit", {{"damage", dam},
                                {"hp", BossHp ? BossHp->CurHp : 0.f},
                                {"source", SourceName(damSource)},
                                {"knockdown", isKnowdown}});
    // The push goes away from the attacker: with the boss at x = 3 and the attacker at x = 5 this
    // is true, and the velocity becomes negative.
    const bool moveToLeft = attackerX > GetTransform().Position().x;
    if (isKnowdown)
      MoveOnhit(moveToLeft, KnockdownPush);
    else if (damSource == DamSource::UltimateDam)
      MoveOnhit(moveToLeft, 0);
  }
  AfterHit(isFighterAttacker, isKnowdown, damDirect, damSource);
}

// `distance` is used as a speed, not a length: it replaces the horizontal velocity and leaves the
// vertical one. The 0 passed for an ultimate that does not knock down therefore stops the boss's
// sideways motion, while lighter blows leave it alone.
void BaseBigBoss::MoveOnhit(bool moveToLeft, float distance, float duration) {
  (void)duration;
  if (!Rigid) return;
  OldPosition = GetTransform().Position();
  Rigid->SetVelocity({moveToLeft ? -distance : distance, Rigid->Velocity().y});
}

// Reach is a world height, not a length above the feet. The box is kept at least 1 unit tall above
// the position: at y = 1 with Reach 0 the top is 2, with Reach 3.5 it is 3.5.
eng::WorldRect BaseBigBoss::DrawnArea() const {
  const eng::Vec3 at = GetTransform().Position();
  return {at.x - HalfWidth, at.y - 0.1f, at.x + HalfWidth, std::max(Reach, at.y + 1)};
}

// The 0.01 margin on either side keeps the boss from flipping back and forth when it stands level
// with its target; inside it the old facing stays.
void BaseBigBoss::UpdateFacing() {
  if (!Target) return;
  const float dx = GetTransform().Position().x - Target->GetTransform().Position().x;
  if (dx > 0.01f && !IsFacingLeft)
    SetFacingLeft();
  else if (dx < -0.01f && IsFacingLeft)
    SetFacingRight();
  OldPosition = GetTransform().Position();
}

// Mirrors only Root, so the boss object's own scale is untouched; the unmirrored art faces right.
void BaseBigBoss::SetFacingLeft() {
  IsFacingLeft = true;
  if (Root) Root->SetLocalScale({-1, 1, 1});
}

void BaseBigBoss::SetFacingRight() {
  IsFacingLeft = false;
  if (Root) Root->SetLocalScale({1, 1, 1});
}

// Later calls return at once. IsDead is set before the handlers run, so a handler that calls back
// here does not start a second death.
void BaseBigBoss::SetDie() {
  if (IsDead) return;
  ++_deathSequences;
  StartRoutine(DeathSequence());
  IsDead = true;
  auto& tr = eng::Trace::Global();
  if (tr.IsOn()) tr.Event("big_boss_dead", {{"type", static_cast<int>(Type)}});
  // A copy: a handler may take itself off the list.
  const std::vector<std::function<void()>> handlers = OnDie;
  for (const auto& h : handlers)
    if (h) h();
  if (auto* gc = GameController::Instance; gc && gc->Camera()) {
    // Ends any shake still running, so the death shake starts afresh.
    gc->Camera()->StopShaking();
    gc->Camera()->Shake(0.3f, {0.4f, 0.4f}, 10, 0.1f);
  }
}

// Runs across DeathFlashSeconds: a first flash 1.5 above the boss's position, then the boss's own
// explosion at the same point, saved before the wait.
eng::Routine BaseBigBoss::DeathSequence() {
  const eng::Vec3 at = GetTransform().Position() + eng::Vec3{0, 1.5f, 0};
  if (auto* em = EffectManager::Instance) em->SpawnAt(em->boss_destroy_effect, 1, at);
  co_await Yielders::Get(DeathFlashSeconds);
  if (ExlosiveEffect)
    if (auto* em = EffectManager::Instance) em->SpawnAt(*ExlosiveEffect, 1, at);
  OnDeathStarted();
  if (FightLevel* level = FightLevel::Current) {
    auto& bosses = level->BigBosses;
    bosses.erase(std::remove(bosses.begin(), bosses.end(), this), bosses.end());
    // Every enemy left dies with the boss, whatever its last blow was.
    const std::vector<BaseCharacter*> left = level->Enemies;
    // Walks a copy, because a death may change the level's enemy list. The boss itself, the dead
    // and other big bosses are passed over.
    for (BaseCharacter* c : left) {
      if (c == this || c->IsDead || c->CharacterType == torvik::CharacterType::BigBoss) continue;
      if (auto* e = dynamic_cast<BaseEnemy*>(c))
        e->ForceDead();
      else
        c->SetDead();
    }
    // Runs on the level's host, not on this boss, because the boss's routines end when it goes
    // back to the pool below, and the wait for the player may last longer.
    level->RoutineHost().StartRoutine(WinWhenPlaying(level));
  }
  // Last: going back to the pool ends this routine.
  GamePool::ReturnOrDestroy(GetGameObject());
}

}  // namespace torvik
