/*
 * Sets up the fight's pools under this component's object and takes spawned objects back into
 * them. OnCreated has to run before SpawnEffect, which uses EffectPool directly, while DespawnAll
 * and ReturnOrDestroy skip a pool that is null.
 */
#include "game/core/GamePool.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/AutoDespawn.h"

namespace torvik {

void GamePool::OnCreated() {
  Instance = this;
  // The two arrays run in parallel: the name at i belongs to the pointer at i, so their order must
  // match.
  eng::ObjectPool** slots[] = {&EffectPool, &ObjPool, &BulletPool};
  const char* names[] = {"EffectPool", "ObjPool", "BulletPool"};
  for (int i = 0; i < 3; ++i) {
    eng::GameObject* holder = nullptr;
    for (eng::GameObject* c : GetGameObject().Children())
      if (c->Name() == names[i]) holder = c;
    if (!holder) holder = GetScene().CreateObject(names[i], &GetGameObject());
    eng::ObjectPool* pool = holder->GetComponent<eng::ObjectPool>();
    if (!pool) pool = holder->AddComponent<eng::ObjectPool>();
    *slots[i] = pool;
  }
}

void GamePool::OnDestroyed() {
  // If a newer GamePool has already taken over, the end of the old one must not null the pools now
  // in use.
  if (Instance == this) {
    Instance = nullptr;
    EffectPool = ObjPool = BulletPool = nullptr;
  }
}

eng::GameObject* GamePool::SpawnEffect(const eng::ObjectTemplate& recipe, float duration,
                                       eng::Vec3 position) {
  eng::GameObject* o = EffectPool->Spawn(recipe, position);
  if (!o) return nullptr;
  if (!o->GetComponent<AutoDespawn>()) o->AddComponent<AutoDespawn>()->Init(duration);
  o->GetTransform().SetPosition(position);
  return o;
}

void GamePool::ReturnOrDestroy(eng::GameObject& object) {
  for (eng::ObjectPool* pool : {ObjPool, BulletPool, EffectPool})
    if (pool && pool->IsSpawned(&object)) {
      pool->Despawn(&object);
      return;
    }
  object.GetScene().Destroy(&object);
}

void GamePool::ReturnIfOut(const eng::PooledRef& ref) {
  // The reference's Pool is touched only once Get has found the object still out.
  if (eng::GameObject* o = ref.Get()) ref.Pool->Despawn(o);
}

void GamePool::DespawnAll() {
  if (ObjPool) ObjPool->DespawnAll();
  if (EffectPool) EffectPool->DespawnAll();
  if (BulletPool) BulletPool->DespawnAll();
}

}  // namespace torvik
