/*
 * Drives the attack in two layers: OnUpdate steps through the stages on a countdown, and the Drop
 * routine runs beside it to bring the claw down, rake the player and lift the claw away. The
 * marker and the claw are pooled objects held by reference, shared between these two and the
 * boss's death handler. Movement is done by tweens tagged with the transform they move, so the
 * marker's last drift can be stopped by that tag.
 */
#include "game/bosses/SkithBossAttack.h"

#include "engine/scene/GameObject.h"
#include "game/bosses/BaseBigBoss.h"
#include "game/bosses/BigBossAnimController.h"
#include "game/bosses/BossFeatures.h"
#include "game/bosses/BossSkithBullet.h"
#include "game/core/EffectManager.h"
#include "game/core/GameHelper.h"
#include "game/core/GamePool.h"
#include "game/fighters/PlayerController.h"
#include "game/skills/SkillTrace.h"

namespace torvik {

namespace {

PlayerController* Player() { return PlayerController::Instance; }

eng::Vec3 PlayerAt() { return Player() ? Player()->GetTransform().Position() : eng::Vec3{}; }

eng::Vec3 AroundPlayer() {
  return PlayerAt() + eng::Vec3{GameHelper::GetRandom1(-1, 1), GameHelper::GetRandom1(-1, 1), 0};
}

// Moves `t` to `to` over `seconds`.
void TweenTo(eng::Scene& scene, eng::Transform* t, eng::Vec3 to, float seconds) {
  const eng::Vec3 from = t->Position();
  scene.Tweens().Vector(from, to, seconds, [t](eng::Vec3 p) { t->SetPosition(p); }).SetTarget(t);
}

void TweenY(eng::Scene& scene, eng::Transform* t, float toY, float seconds) {
  const eng::Vec3 from = t->Position();
  TweenTo(scene, t, {from.x, toY, from.z}, seconds);
}

}  // namespace

void SkithBossAttack::OnAwake() {
  BaseBigBossAction::OnAwake();
  // The boss can die with the marker or the claw still out, so its death hands both back. Clearing
  // the references also tells a Drop that is waiting for the claw to land that it must stop.
  Owner->OnDie.push_back([this] {
    GamePool::ReturnIfOut(Tam);
    GamePool::ReturnIfOut(Bullet);
    Tam = Bullet = {};
  });
}

void SkithBossAttack::OnStart() { State = AttackState::None; }

eng::Transform* SkithBossAttack::Marker() const {
  eng::GameObject* o = Tam.Get();
  return o ? &o->GetTransform() : nullptr;
}

void SkithBossAttack::MoveMarker(eng::Vec3 to, float seconds) {
  if (eng::Transform* t = Marker()) TweenTo(Owner->GetScene(), t, to, seconds);
}

eng::TaskStatus SkithBossAttack::OnUpdate() {
  BaseBigBoss& o = *Owner;
  BigBossAnimController* ac = o.AnimController;
  FlinchAndAttackOn();
  switch (State) {
    case AttackState::None: {
      if (!Player() || Player()->IsDead) return eng::TaskStatus::Success;
      State = AttackState::Precast;
      _canAttack = true;
      duration = BeginPrecast("claw_drop");
      if (auto* em = EffectManager::Instance)
        if (eng::GameObject* mark = em->GetAutoDespawnEffect(em->Tam, 10)) {
          mark->GetTransform().SetPosition(AroundPlayer());
          mark->GetTransform().SetLocalScale({1.4f, 1.4f, 1.4f});
          Tam = GamePool::EffectPool->RefOf(mark);
          BossFeatures::MarkDanger(Tam);
        }
      moveTamTime = 0;
      break;
    }
    case AttackState::Precast:
      // A drift lasts 0.2 seconds and the next one starts a little later than that, so two drifts
      // don't pull at the marker together.
      if (moveTamTime > 0.2f) {
        MoveMarker(AroundPlayer(), 0.2f);
        moveTamTime = 0;
      }
      moveTamTime += DeltaTime();
      if (duration <= 0) {
        State = AttackState::SkillCastLoop;
        if (ac) ac->PlayLoop(ac->Idle);
        duration = 0.5f;
        _targetPosition = PlayerAt();
        if (eng::Transform* t = Marker()) {
          // A drift still running would drag the marker off the spot set on the next line, so it
          // is stopped first.
          o.GetScene().Tweens().KillTarget(t);
          t->SetPosition(_targetPosition);
        }
      }
      break;
    case AttackState::SkillCastLoop:
      if (_canAttack) {
        if (duration <= 0) {
          // Four seconds outlast the routine: a 0.5 second fall, five rakes of 0.3 seconds and a
          // 0.5 second rise make 2.5.
          duration = 4;
          o.StartRoutine(Drop());
          _canAttack = false;
        }
      } else if (duration <= 0) {
        // The pause after the drop counts from here, as after every other boss attack.
        o.LastTimeAttack = Now();
        return eng::TaskStatus::Success;
      }
      break;
  }
  duration -= DeltaTime();
  return eng::TaskStatus::Running;
}

eng::Routine SkithBossAttack::Drop() {
  BaseBigBoss& o = *Owner;
  eng::Scene& scene = o.GetScene();
  // The player's place is read afresh, about half a second after the marker settled, so the claw
  // aims at where the player is now and not at _targetPosition.
  const eng::Vec3 target = PlayerAt();
  MoveMarker(target, 0.1f);
  eng::GameObject* drop =
      (o.BulletPrefab && GamePool::BulletPool)
          ? GamePool::BulletPool->Spawn(*o.BulletPrefab, {target.x, DropHeight, 0})
          : nullptr;
  BossSkithBullet* claw = drop ? drop->GetComponent<BossSkithBullet>() : nullptr;
  if (drop) {
    Bullet = GamePool::BulletPool->RefOf(drop);
    BossFeatures::MarkDanger(Bullet);
    SkillTrace::Spawned(*drop, nullptr, {target.x, DropHeight, 0}, static_cast<float>(Damage),
                        {0, -1, 0});
    if (claw) claw->RunNormalAnim();
    drop->GetTransform().SetPosition({target.x, DropHeight, 0});
    GameHelper::OrderByY(drop->GetTransform());
    TweenY(scene, &drop->GetTransform(), target.y + 0.4f, 0.5f);
  }
  // The wait is as long as the fall, so the range test below is made with the claw down.
  co_await eng::WaitSeconds{0.5f};
  GamePool::ReturnIfOut(Tam);
  Tam = {};
  if (!drop || !Bullet.IsAlive()) co_return;
  eng::Transform* dt = &drop->GetTransform();
  if (claw && claw->IsPlayerInAttackRange() && Player()) {
    claw->RunAttackAnim();
    eng::Transform* pt = &Player()->GetTransform();
    TweenTo(scene, pt, target, 0.3f);
    countTime = 0;
    turnCount = 0;
    // The claw climbs 0.2 with a rake, 1 unit in all, and the default Damage of 4 adds up to 20
    // passed to TakeDam.
    for (int i = 0; i < Rakes; ++i) {
      TweenY(scene, dt, dt->Position().y + 0.2f, 0.05f);
      TweenY(scene, pt, pt->Position().y + 0.2f, 0.05f);
      ++turnCount;
      if (Player())
        SkillTrace::Tick(*drop, *Player(), turnCount, static_cast<float>(Damage), false);
      if (Player())
        Player()->TakeDam(static_cast<float>(Damage), false, {0, 0, 0}, &o.GetTransform(),
                          DamSource::NormalDam);
      co_await eng::WaitSeconds{0.3f};
    }
  }
  if (claw) claw->RunNormalAnim();
  // The handler gets its own copy, because Bullet may be cleared or refer to the next attack's
  // claw by the time the rise ends.
  const eng::PooledRef ref = Bullet;
  const eng::Vec3 from = dt->Position();
  scene.Tweens()
      .Vector(from, {from.x, DropHeight, from.z}, 0.5f, [dt](eng::Vec3 p) { dt->SetPosition(p); })
      .SetTarget(dt)
      .OnComplete([ref] {
        if (eng::GameObject* o = ref.Get()) SkillTrace::Removed(*o);
        GamePool::ReturnIfOut(ref);
      });
}

}  // namespace torvik
