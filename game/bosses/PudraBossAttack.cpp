/*
 * Runs a three-stage attack over many ticks. The first tick fixes the target spot, marks it and
 * starts the precast; the cast loop then counts maxTime up to the strike and to the bolts'
 * removal, while duration counts down to the end of the stage. Strike takes the bolt group from
 * the pool, and later ticks reach it through the bullet reference, which is cleared once the group
 * goes back.
 */
#include "game/bosses/PudraBossAttack.h"

#include <cmath>

#include "engine/camera/CameraController.h"
#include "engine/scene/GameObject.h"
#include "game/bosses/BaseBigBoss.h"
#include "game/bosses/BigBossAnimController.h"
#include "game/bosses/BossFeatures.h"
#include "game/bosses/GroupLightningBoltScript.h"
#include "game/core/EffectManager.h"
#include "game/core/GameController.h"
#include "game/core/GameHelper.h"
#include "game/core/GamePool.h"
#include "game/fighters/PlayerController.h"
#include "game/skills/SkillTrace.h"

namespace torvik {

void PudraBossAttack::OnStart() {
  canAttack = true;
  State = AttackState::None;
  _target = PlayerController::Instance;
}

GroupLightningBoltScript* PudraBossAttack::Bolts() const {
  eng::GameObject* o = bullet.Get();
  return o ? o->GetComponent<GroupLightningBoltScript>() : nullptr;
}

eng::TaskStatus PudraBossAttack::OnUpdate() {
  BaseBigBoss& o = *Owner;
  BigBossAnimController* ac = o.AnimController;
  FlinchAndAttackOn();
  switch (State) {
    case AttackState::None:
      if (!_target || _target->IsCandy) return eng::TaskStatus::Success;
      State = AttackState::Precast;
      duration = BeginPrecast("lightning");
      // The spot is copied, not followed, so the player has the precast and the first 0.4 seconds
      // of the loop to walk out of it.
      targetPosition = _target->GetTransform().Position();
      if (auto* em = EffectManager::Instance)
        if (eng::GameObject* mark = em->GetAutoDespawnEffect(em->Tam, 8)) {
          mark->GetTransform().SetPosition(targetPosition);
          mark->GetTransform().SetLocalScale({2, 2, 2});
          tam = GamePool::EffectPool->RefOf(mark);
          BossFeatures::MarkDanger(tam);
        }
      break;
    case AttackState::Precast:
      if (duration <= 0) {
        State = AttackState::SkillCastLoop;
        duration = LoopCast();
        maxTime = 0;
      }
      break;
    case AttackState::SkillCastLoop: {
      // maxTime grows at the end of a tick, so the strike falls on the first tick that finds more
      // than 0.4 seconds gone; canAttack then blocks a second one. A loop of 0.4 seconds or less
      // would end with no strike.
      if (canAttack && maxTime > StrikeAt) Strike();
      // The bolts flash for 0.3 seconds from the strike at about 0.4, so the group goes back at
      // about the time they turn dark. The trace is told first, while the reference still yields
      // the object.
      if (maxTime >= BoltsGoneAt && bullet.IsAlive()) {
        SkillTrace::Removed(*bullet.Get());
        GamePool::ReturnIfOut(bullet);
        bullet = {};
      }
      // The start is read again on each of these ticks, so the bolts stay attached to a boss that
      // moves; the far end stays on the mark.
      if (GroupLightningBoltScript* bolts = Bolts()) {
        const eng::Vec3 from =
            o.AttackTransform ? o.AttackTransform->Position() : o.GetTransform().Position();
        bolts->UpdatePosition(from, targetPosition);
      }
      if (duration <= 0) {
        canAttack = true;
        duration = ac ? ac->CurrentLength() : 0;
        o.LastTimeAttack = Now();
        return eng::TaskStatus::Success;
      }
      maxTime += DeltaTime();
      break;
    }
  }
  duration -= DeltaTime();
  return eng::TaskStatus::Running;
}

void PudraBossAttack::Strike() {
  BaseBigBoss& o = *Owner;
  GamePool::ReturnIfOut(tam);
  tam = {};
  canAttack = false;
  const eng::Vec3 from =
      o.AttackTransform ? o.AttackTransform->Position() : o.GetTransform().Position();
  eng::GameObject* group = (o.BulletPrefab && GamePool::BulletPool)
                               ? GamePool::BulletPool->Spawn(*o.BulletPrefab, from)
                               : nullptr;
  GroupLightningBoltScript* bolts =
      group ? group->GetComponent<GroupLightningBoltScript>() : nullptr;
  bullet = group ? GamePool::BulletPool->RefOf(group) : eng::PooledRef{};
  if (group) SkillTrace::Spawned(*group, nullptr, from, Damage, targetPosition - from);
  if (bolts && bolts->EfEndPoint)
    if (auto* em = EffectManager::Instance)
      if (eng::GameObject* flash = em->GetAutoDespawnEffect(*bolts->EfEndPoint, 0.5f)) {
        flash->GetTransform().SetPosition(targetPosition);
        GameHelper::OrderByY(flash->GetTransform());
      }
  // Distance is measured from the mark, not from the boss: a player 0.3 across and 0.4 up from it
  // is 0.5 away and is hit, while one at 1 and 1 is 1.41 away and escapes.
  if (_target) {
    const eng::Vec3 p = _target->GetTransform().Position();
    const float dx = p.x - targetPosition.x, dy = p.y - targetPosition.y;
    if (std::sqrt(dx * dx + dy * dy) <= Reach) {
      if (group) SkillTrace::Tick(*group, *_target, 1, Damage, false);
      _target->IsCandy = true;
      _target->TakeDam(Damage, false, {0, 0, 0}, &o.GetTransform(), DamSource::NormalDam);
      if (auto* gc = GameController::Instance; gc && gc->Camera())
        gc->Camera()->StopConstantShake();
    }
  }
  if (bolts) {
    bolts->UpdatePosition(from, targetPosition);
    bolts->Trigger();
  }
}

}  // namespace torvik
