#pragma once
// Marks an object as an instance of an ObjectPool and ties the two together, so that whichever
// of them goes away first unhooks itself from the other.
#include <cstdint>

#include "engine/scene/Component.h"

namespace eng {

class ObjectPool;

class PooledObject : public Component {
 public:
  ~PooledObject() override;
  ObjectPool* Pool() const { return _pool; }

 private:
  friend class ObjectPool;
  ObjectPool* _pool = nullptr;
  std::uint32_t _index = 0;  // the pool's record of this instance
};

}  // namespace eng
