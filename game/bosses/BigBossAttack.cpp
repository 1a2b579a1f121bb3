/*
 * Runs a boss's volley as a small state machine, ticked once per update: precast, then a looping
 * cast that fires until the level's count is reached. `duration` counts down the current
 * animation, and `canAttack` allows one shot per cycle. Blows taken meanwhile flash the boss
 * without stopping the volley.
 */
#include "game/bosses/BigBossAttack.h"

#include "engine/camera/CameraController.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "game/bosses/BaseBigBoss.h"
#include "game/bosses/BaseBigBossBullet.h"
#include "game/bosses/BigBossAnimController.h"
#include "game/core/FightLevel.h"
#include "game/core/GameController.h"
#include "game/core/GamePool.h"
#include "game/core/LevelInfor.h"

namespace torvik {

namespace {
eng::CameraController* Camera() {
  return GameController::Instance ? GameController::Instance->Camera() : nullptr;
}
}  // namespace

void BigBossAttack::OnAwake() {
  BaseBigBossAction::OnAwake();
  // A dead boss's tree is no longer ticked, so the precast's shaking has to be stopped from here.
  // The callback captures nothing and looks the camera up when it runs.
  Owner->OnDie.push_back([] {
    if (auto* cam = Camera()) cam->StopShaking();
  });
}

// Going back to None makes a volley that was cut short begin again with its precast. Without level
// data the bullet count keeps its earlier value, 3 at first.
void BigBossAttack::OnStart() {
  State = AttackState::None;
  const FightLevel* level = FightLevel::Current;
  if (level && level->CurLevelInfor)
    numBulletsInOneTurn = level->CurLevelInfor->AmountBulletOfBigBoss;
}

eng::TaskStatus BigBossAttack::OnUpdate() {
  BaseBigBoss& o = *Owner;
  BigBossAnimController* ac = o.AnimController;
  FlinchAndAttackOn();
  switch (State) {
    case AttackState::None:
      State = AttackState::Precast;
      duration = BeginPrecast("volley");
      countBullets = 0;
      if (auto* cam = Camera()) {
        cam->StopShaking();
        cam->Shake(duration, {0.3f, 0.3f}, 10, 0.1f);
      }
      break;
    case AttackState::Precast:
      if (duration <= 0) {
        Fire();
        State = AttackState::SkillCastLoop;
        duration = LoopCast();
      }
      break;
    case AttackState::SkillCastLoop:
      if (canAttack && duration > 0.3f) {
        Fire();
      } else if (duration <= 0) {
        // The count is checked at the end of a cycle, so the last shot's animation plays out. With
        // 3 bullets: one leaves after the precast, one in each of the next two cycles, and the
        // third cycle ends in Success.
        canAttack = true;
        duration = ac ? ac->CurrentLength() : 0;
        if (countBullets >= numBulletsInOneTurn) {
          o.LastTimeAttack = Now();
          return eng::TaskStatus::Success;
        }
      }
      break;
  }
  duration -= DeltaTime();
  return eng::TaskStatus::Running;
}

void BigBossAttack::Fire() {
  canAttack = false;
  // Counted even when no projectile comes out, so a volley always ends.
  ++countBullets;
  BaseBigBoss& o = *Owner;
  if (!o.BulletPrefab || !GamePool::BulletPool) return;
  const eng::Vec3 from =
      o.AttackTransform ? o.AttackTransform->Position() : o.GetTransform().Position();
  eng::GameObject* b = GamePool::BulletPool->Spawn(*o.BulletPrefab, from);
  if (!b) return;
  if (auto* bullet = b->GetComponent<BaseBigBossBullet>()) {
    // The owner is set before Init, since the bullet passes it on as the attacker when it hits.
    bullet->Owner = &o.GetTransform();
    bullet->Init(from);
  }
}

}  // namespace torvik
