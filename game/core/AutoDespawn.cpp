#include "game/core/AutoDespawn.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/GamePool.h"

namespace torvik {

void AutoDespawn::OnUpdate() {
  curTime += GetScene().Time().DeltaTime();
  if (duration <= curTime) {
    eng::ObjectPool* pool = GamePool::EffectPool;
    if (pool && pool->IsSpawned(&GetGameObject())) pool->Despawn(&GetGameObject());
  }
}

void AutoHideObj::OnEnabled() { startTime = GetScene().Time().Time(); }

void AutoHideObj::OnUpdate() {
  if (GetScene().Time().Time() - startTime > LiveTime) GetGameObject().SetActive(false);
}

void AutoRotate::OnUpdate() {
  // Per second rather than per frame, so the spin is the same at any tick rate.
  auto& t = GetTransform();
  t.SetLocalRotation(t.LocalRotation() + speed * 100.f * 60.f * GetScene().Time().DeltaTime());
}

}  // namespace torvik
