/*
 * Flies a pooled projectile from a boss to the spot where the player stood at launch. Init starts
 * the Launch routine, which marks the spot, waits and then sets `isMove`; until then OnUpdate does
 * nothing. Each moving frame ends in a hit on the player, a burst at `minY` or further flight.
 * Both endings go through Remove, which gives back the marker and then the bullet.
 */
#include "game/bosses/BaseBigBossBullet.h"

#include <array>
#include <cmath>

#include "engine/camera/CameraController.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/scene/GameObject.h"
#include "game/bosses/BossFeatures.h"
#include "game/core/EffectManager.h"
#include "game/core/GameController.h"
#include "game/core/GamePool.h"
#include "game/fighters/PlayerController.h"
#include "game/skills/SkillTrace.h"

namespace torvik {

namespace {
// Scratch space shared by all bullets: each Cast overwrites it, so its results must be read at
// once, and just the first `n` entries count.
std::array<eng::RaycastHit2D, 2> gTouched{};
}

void BaseBigBossBullet::OnCreated() { _trans = &GetTransform(); }

// A reused bullet must hold still until its own Launch has set a new direction.
void BaseBigBossBullet::OnEnabled() { isMove = false; }

void BaseBigBossBullet::OnDisabled() {
  // The tween writes to the marker's transform through a raw pointer, so it is stopped before the
  // marker goes back to the pool, where it could be reused.
  GetScene().Tweens().Kill(_grow);
  // A bullet taken back early (the fight ended) leaves no marker behind.
  GamePool::ReturnIfOut(NotifyAttackPosition);
  NotifyAttackPosition = {};
}

void BaseBigBossBullet::Init(eng::Vec3 attackPosition) { StartRoutine(Launch(attackPosition)); }

eng::Routine BaseBigBossBullet::Launch(eng::Vec3 attackPosition) {
  PlayerController* player = PlayerController::Instance;
  // The position is taken once, so a player who walks on during the wait can dodge.
  _targetPosition = player ? player->GetTransform().Position() : attackPosition;
  minY = _targetPosition.y + 0.3f;
  if (auto* em = EffectManager::Instance)
    if (eng::GameObject* mark = em->GetAutoDespawnEffect(em->Tam, 10)) {
      eng::Transform* t = &mark->GetTransform();
      t->SetPosition(_targetPosition);
      t->SetLocalScale({0, 0, 0});
      _grow = GetScene()
                  .Tweens()
                  .Float(0, 1, 0.2f,
                         [t](float s) {
                           t->SetLocalScale({s, s, s});
                         })
                  .SetEase(eng::Ease::OutBack)
                  .Handle();
      NotifyAttackPosition = GamePool::EffectPool->RefOf(mark);
      BossFeatures::MarkDanger(NotifyAttackPosition);
    }
  co_await eng::WaitSeconds{MarkWait};
  // Aims 0.5 above the mark while `minY` is 0.3 above it: for a mark at y 0, the flight heads for
  // 0.5 and bursts at 0.3 or lower.
  eng::Vec3 d = _targetPosition + eng::Vec3{0, 0.5f, 0} - attackPosition;
  const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // Scaled to length 1 so that `moveSpeed` is the real speed: (3, -4, 0) becomes (0.6, -0.8, 0). A
  // launch point on the aim point has no direction and would divide by zero, so it goes straight
  // down.
  moveDirect = length > 1e-5f ? d * (1.f / length) : eng::Vec3{0, -1, 0};
  isMove = true;
  SkillTrace::Spawned(GetGameObject(), nullptr, _trans->Position(), Dam, moveDirect);
}

void BaseBigBossBullet::OnUpdate() {
  if (!isMove) return;
  _trans->SetPosition(_trans->Position() +
                      moveDirect * (moveSpeed * GetScene().Time().DeltaTime()));
  // Contact is tested before the ground, so a bullet that does both in one frame hurts the player.
  // It has then been removed already, and going on to Burst would remove it twice.
  if (CheckPlayerContact()) return;
  if (_trans->Position().y <= minY) Burst();
}

bool BaseBigBossBullet::CheckPlayerContact() {
  PlayerController* player = PlayerController::Instance;
  if (!Box || !player) return false;
  const int n = Box->Cast({0, 0}, 0, PlayerFilter, gTouched);
  for (int i = 0; i < n; ++i) {
    eng::BoxCollider2D* c = gTouched[static_cast<std::size_t>(i)].Collider;
    // The collider may sit on a child of the player's object, hence the search through the
    // parents.
    if (!c || c->GetGameObject().GetComponentInParent<PlayerController>() != player) continue;
    SkillTrace::Tick(GetGameObject(), *player, 1, Dam, false);
    player->TakeDam(Dam, false, {0, 0, 0}, Owner, DamSource::NormalDam);
    Remove();
    return true;
  }
  return false;
}

void BaseBigBossBullet::Burst() {
  // The explosion is set 0.3 below the bullet, which undoes the 0.3 in `minY` and puts it at about
  // the height of the mark.
  if (explosivePrefab)
    if (auto* em = EffectManager::Instance)
      em->SpawnAt(*explosivePrefab, 0.5f, _trans->Position() - eng::Vec3{0, 0.3f, 0});
  if (auto* gc = GameController::Instance; gc && gc->Camera()) {
    gc->Camera()->StopShaking();
    gc->Camera()->Shake(0.15f, {0.3f, 0.3f}, 30, 0.1f);
  }
  Remove();
}

void BaseBigBossBullet::Remove() {
  isMove = false;
  SkillTrace::Removed(GetGameObject());
  GamePool::ReturnIfOut(NotifyAttackPosition);
  NotifyAttackPosition = {};
  GamePool::ReturnOrDestroy(GetGameObject());
}

}  // namespace torvik
