#include "game/hazards/BaseBarrel.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/EffectManager.h"
#include "game/core/GamePool.h"
#include "game/fighters/DropItem.h"
#include "game/fighters/FightTrace.h"
#include "game/fighters/PlayerController.h"

namespace torvik {

void BaseBarrel::HitCollider(eng::BoxCollider2D& box, float dam, eng::Transform& source) {
  if (auto* barrel = box.GetGameObject().GetComponentInParent<BaseBarrel>())
    barrel->TakeDam(dam, source);
}

void BaseBarrel::OnEnabled() {
  curHp = hp;
  _isLive = true;
  _coverAlpha = 1;
}

float BaseBarrel::CoverAlpha(float dt) {
  constexpr float kFaded = 0.4f;
  bool isCovering = false;
  if (const PlayerController* player = PlayerController::Instance;
      player && player->GetGameObject().IsActiveInHierarchy()) {
    const eng::Vec3 me = GetTransform().Position();
    const eng::Vec3 him = player->GetTransform().Position();
    // Nearer the camera (lower on the strip) and close enough in depth that the prop, about a
    // unit tall, reaches well up his legs, and across him. A prop further down only touches
    // his feet and stays as it is.
    const float inFront = him.y - me.y;
    isCovering = inFront > 0 && inFront < 0.8f && std::abs(him.x - me.x) < 0.8f;
  }
  const float target = isCovering ? kFaded : 1.f;
  const float step = dt * 4;  // a quarter of a second from one to the other
  _coverAlpha = _coverAlpha < target ? std::min(target, _coverAlpha + step)
                                     : std::max(target, _coverAlpha - step);
  return _coverAlpha;
}

void BaseBarrel::ShowHitBox() const {
  if (auto* em = EffectManager::Instance)
    em->SpawnAt(em->HitBoxEffect, 0.5f, GetTransform().Position() + eng::Vec3{0, 0.5f, 0});
}

void BaseBarrel::ResetStatics() {
  DroppedCoins = 0;
  DroppedSticks = 0;
}

void BaseBarrel::Drop(const eng::ObjectTemplate& item, DropItemType type) const {
  if (!GamePool::EffectPool) return;
  const eng::Vec3 p = GetTransform().Position();
  const eng::Vec3 start = p + eng::Vec3{0, 1.5f, 0};
  eng::GameObject* o = GamePool::EffectPool->Spawn(item, start);
  if (!o) return;
  if (auto* d = o->GetComponent<DropItem>()) d->Init(start, p + eng::Vec3{0, 0.5f, 0});
  if (type == DropItemType::Gay)
    ++DroppedSticks;
  else
    ++DroppedCoins;
  FightTrace::Dropped(type, p.x, p.y);
}

void BaseBarrel::ReturnToPool() {
  eng::GameObject& o = GetGameObject();
  for (eng::ObjectPool* pool : {GamePool::ObjPool, GamePool::EffectPool, GamePool::BulletPool})
    if (pool && pool->IsSpawned(&o)) {
      pool->Despawn(&o);
      return;
    }
  GetScene().Destroy(&o);
}

}  // namespace torvik
