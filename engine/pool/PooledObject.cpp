#include "engine/pool/PooledObject.h"

#include "engine/pool/ObjectPool.h"

namespace eng {

// Destruction rather than the destroyed hook: an instance prewarmed and never switched on gets
// no hooks at all, and the pool must still forget it.
PooledObject::~PooledObject() {
  if (_pool) _pool->Forget(_index);
}

}  // namespace eng
