/*
 * Starts the strong attack on its first tick and then only waits for Duration to run out.
 * ResetState turns the fighter, searches for a victim through GetEnemyAHead, which also strikes
 * and pulls it, and picks the wait from the result. The same tick that finds the victim starts the
 * blows.
 */
#include "game/actions/PowerAndDashAction.h"

#include <cmath>

#include "engine/camera/CameraController.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/FightLevel.h"
#include "game/core/GameController.h"
#include "game/core/GameHelper.h"
#include "game/fighters/AnimController.h"
#include "game/fighters/Enemy.h"
#include "game/skills/SkillSeams.h"
#include "game/skills/SkillTrace.h"

namespace torvik {

namespace {
// The fighter actually fighting (a trial's, a tournament's), not the profile's.
int CurPlayerIndex() {
  auto* gc = GameController::Instance;
  return gc ? gc->FightingIndex() : 0;
}
}  // namespace

eng::TaskStatus PowerAndDashAction::OnUpdate() {
  BaseEnemy& o = *Owner;
  if (o.characterState != CharacterState::StrongAttack) return eng::TaskStatus::Success;
  if (CheckBreakState()) {
    if (_Routine.IsValid()) o.StopRoutine(_Routine);
    return eng::TaskStatus::Failure;
  }
  if (!IsRunning) {
    o.AnimController->StopMoveFx();
    if (auto* gc = GameController::Instance; gc && gc->Camera())
      gc->Camera()->StopConstantShake(0.05f);
    o.CanNextAttack = true;
    IsRunning = true;
    ResetState();
  }
  if (Duration >= 0) {
    Duration -= DeltaTime();
    return eng::TaskStatus::Running;
  }
  o.AnimController->PlayLoop(o.anim.idle);
  IsRunning = false;
  o.LastTimeCombo = Now();
  o.characterState = CharacterState::None;
  return eng::TaskStatus::Success;
}

void PowerAndDashAction::ResetState() {
  BaseEnemy& o = *Owner;
  // The facing has to be settled first, because the search and the pull both read IsFacingLeft.
  o.CheckAttackDirect();
  Enemy* grabbed = GetEnemyAHead();
  o.SetHitDataIndex(HitDataIndexName::COMBOSKILL);
  o.IsCombo = false;  // the skill deals its own 10 a blow, not the chain's damage
  o.AttackComboCombo(1.5f);
  if (grabbed || SkillSeams::IsBigBossLevel())
    Duration = o.AnimController->GetAnimLeng(o.anim.comboSkill);  // measured at the 1.5 speed
  else
    Duration = 0.2f;
  if (o.Rigid) o.Rigid->SetVelocity({0, o.Rigid->Velocity().y});
}

void PowerAndDashAction::PullInFront(BaseCharacter& victim) {
  BaseEnemy& o = *Owner;
  eng::Vec3 me = o.GetTransform().Position();
  // A fighter with index 0 that faces left leaves its victim where it stands; in the other cases
  // the victim slides.
  bool isPulled = !o.IsFacingLeft || CurPlayerIndex() != 0;
  if (isPulled) {
    eng::Transform* t = &victim.GetTransform();
    eng::Vec3 from = t->Position();
    // Facing right at x = 4, the fighter brings the victim to x = 4.5 and to its own depth y in
    // 0.2 s. The draw order is worked out again at each step because y changes on the way.
    eng::Vec3 to{me.x + (o.IsFacingLeft ? -0.5f : 0.5f), me.y, from.z};
    o.GetScene()
        .Tweens()
        .Vector(from, to, 0.2f,
                [t](eng::Vec3 p) {
                  t->SetPosition(p);
                  GameHelper::OrderByY(*t);
                })
        .SetTarget(t);
  }
  SkillTrace::Grab(o, &victim, isPulled);
}

Enemy* PowerAndDashAction::GetEnemyAHead() {
  if (!FightLevel::Current) return nullptr;
  BaseEnemy& o = *Owner;
  eng::Vec3 me = o.GetTransform().Position();
  // The list's order decides, not the distance: with enemies 2 and 0.5 units ahead, the one listed
  // first is taken. One at exactly the fighter's x is out of reach either way.
  for (BaseCharacter* c : FightLevel::Current->Enemies) {
    if (c == &o) continue;
    eng::Vec3 p = c->GetTransform().Position();
    float dx = p.x - me.x;
    bool inReach = o.IsFacingLeft ? (dx > -2.3f && dx < 0) : (dx > 0 && dx < 2.3f);
    if (!inReach || std::fabs(p.y - me.y) > 0.5f) continue;
    c->TakeDam(0, false, {0, 0, -1}, &o, DamSource::NormalDam);
    PullInFront(*c);
    // ResetState takes null as an empty swing, so with a big boss it is the IsBigBossLevel test
    // there that gives the full animation length.
    return c->CharacterType == CharacterType::BigBoss ? nullptr : dynamic_cast<Enemy*>(c);
  }
  return nullptr;
}

}  // namespace torvik
