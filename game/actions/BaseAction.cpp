/*
 * Gives the action tasks their common ground: the owning fighter, its clock, the player's controls
 * and a delayed melee blow. Owner is bound in OnAwake and the helpers use it unchecked, so they
 * work only after that. Input queries go through the current GameController and answer false or 0
 * without one. The blow runs as a routine on the owner, independent of the task that started it.
 */
#include "game/actions/BaseAction.h"

#include <array>

#include "engine/input/InputControls.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/controls/FightControls.h"
#include "game/core/EffectManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameController.h"
#include "game/fighters/AnimController.h"
#include "game/fighters/BaseEnemy.h"
#include "game/skills/SkillSeams.h"

namespace torvik {

void BaseAction::OnAwake() { Owner = Task::Owner<BaseEnemy>(); }
void BaseCondition::OnAwake() { Owner = Task::Owner<BaseEnemy>(); }

float BaseAction::DeltaTime() const { return Owner->DeltaTime(); }
double BaseAction::Now() const { return Owner->Now(); }

// Looked up on each call, not cached, so it follows whichever controller is current.
const eng::InputControls* BaseAction::Controls() const {
  return GameController::Instance ? GameController::Instance->Controls : nullptr;
}
bool BaseAction::IsPressed(eng::ButtonId b) const { return Controls() && Controls()->IsPressed(b); }
bool BaseAction::IsHeld(eng::ButtonId b) const { return Controls() && Controls()->IsHeld(b); }
bool BaseAction::IsReleased(eng::ButtonId b) const {
  return Controls() && Controls()->IsReleased(b);
}
float BaseAction::Axis(eng::AxisId a) const { return Controls() ? Controls()->Axis(a) : 0.f; }

bool BaseAction::IsMovePress() const {
  return Axis(FightControls::MoveX) != 0 || Axis(FightControls::MoveY) != 0;
}

bool BaseAction::CheckMaxEnemiesAttack() const {
  // Both numbers are static, so the limit is shared by all fighters; with a maximum of 2, the
  // second attacker already makes this true.
  return GameController::NumEnemyInAttack >= GameController::MaxEnemiesCanAttack;
}

void BaseAction::FlashOffHit() const {
  BaseEnemy& o = *Owner;
  // Without a fresh blow the knock-down flags are left as they are.
  if (!o.IsTakeDam) return;
  o.AnimController->RunHitColor();
  // Left set, this would make CheckBreakState true and fail the tasks that test it.
  o.IsTakeDam = false;
  o.IsKnowdown = o.IsKnowdown2 = o.BreakKnockout = false;
}

bool BaseAction::CheckBreakState() const {
  return Owner->IsTakeDam || Owner->IsCandy || Owner->IsFreeze;
}

eng::RoutineHandle BaseAction::DelayCheckDamage(float dam) {
  // The lambda captures nothing on purpose: parameters are copied into the coroutine's frame and
  // outlive the wait, while captures would sit in a temporary closure that is gone by then.
  return Owner->StartRoutine([](BaseEnemy* owner, float dam) -> eng::Routine {
    co_await eng::WaitSeconds{0.8f};
    // A fighter who died while the blow was coming lands nothing.
    if (!owner->TorvikKidBox || owner->IsDead) co_return;
    // The blow lands: a burst of light where the fist meets the air in front, hit or miss.
    if (auto* em = EffectManager::Instance) {
      const eng::Vec3 at = owner->GetTransform().Position() +
                           eng::Vec3{owner->IsFacingLeft ? -1.1f : 1.1f, 1.1f, -0.05f};
      em->SpawnHitKnockDownEffect(at, eng::Color::Hex(0xFFD86A));
      em->SpawnHitEffect(at, eng::Color::Hex(0xFFFFFF));
    }
    // Shared by the three sweeps below, so n must be taken anew from each and entries past it
    // ignored. Zero direction and distance test the box where it stands, and one sweep reports at
    // most 10 hits.
    std::array<eng::RaycastHit2D, 10> results{};
    int n =
        owner->TorvikKidBox->Cast({0, 0}, 0, owner->AnimController->EnemyContactFilter2D, results);
    for (int i = 0; i < n; ++i) {
      auto* c = results[static_cast<std::size_t>(i)].Collider;
      if (!c) continue;
      // The collider may sit on a child object, so the fighter is sought up its parents; the
      // owner's own colliders are passed over.
      if (auto* f = c->GetGameObject().GetComponentInParent<BaseCharacter>())
        if (f != owner)
          f->TakeDam(dam, true, owner->GetTransform().Position(), &owner->GetTransform(),
                     DamSource::NormalDam);
    }
    // Boxes are passed a fixed 50, whatever dam is.
    if (GameConfig::Instance && BaseEnemy::OnHitBox) {
      n = owner->TorvikKidBox->Cast({0, 0}, 0, GameConfig::Instance->BoxFilter, results);
      for (int i = 0; i < n; ++i)
        if (auto* c = results[static_cast<std::size_t>(i)].Collider)
          BaseEnemy::OnHitBox(*c, 50, owner->GetTransform());
    }
    // The player's melee big move is the kid's only way to break a big fire ball: it strikes
    // the ball like a full-power knock-down skill would.
    if (!owner->IsAI && SkillSeams::IsBigBallLevel() && SkillSeams::OnHitBigBall &&
        GameConfig::Instance) {
      // Full power is assumed when no power bar is hooked up.
      const float power = SkillSeams::PowerBarFill ? SkillSeams::PowerBarFill() : 1.f;
      n = owner->TorvikKidBox->Cast(
          {0, 0}, 0, eng::ContactFilter2D::ForLayers(GameConfig::Instance->BigBallMask, true),
          results);
      // Only the first result is used, so one blow strikes the ball once even if the sweep reports
      // several colliders.
      if (n > 0 && results[0].Collider) SkillSeams::OnHitBigBall(*results[0].Collider, power, true);
    }
  }(Owner, dam));
}

// Done within one update; characterState is left alone.
eng::TaskStatus SwitchToIdleState::OnUpdate() {
  Owner->AnimController->PlayLoop(Owner->anim.idle);
  return eng::TaskStatus::Success;
}

}  // namespace torvik
