/*
 * Publishes its object's pool, adding one if there is none, and withdraws it on destruction unless
 * another pool has replaced it.
 */
#include "game/core/BackgroundPool.h"

#include "engine/scene/GameObject.h"

namespace torvik {

void BackgroundPool::OnCreated() {
  _pool = GetGameObject().GetComponent<eng::ObjectPool>();
  if (!_pool) _pool = GetGameObject().AddComponent<eng::ObjectPool>();
  Pool = _pool;
}

void BackgroundPool::OnDestroyed() {
  if (Pool == _pool) Pool = nullptr;
}

}  // namespace torvik
