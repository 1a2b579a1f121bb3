#pragma once
// Keeps instances of object templates for reuse: Spawn hands out a free one (building one only
// when none is free) and switches it on, so its enable hooks run again and it can reset itself;
// Despawn switches it off and keeps it under the pool's object. A return of an instance that is
// already free, or not this pool's, does nothing, so no instance is ever handed out twice.
// Templates are told apart by address: keep them alive as long as the pool.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace eng {

class ObjectPool;
class PooledObject;

// Refers to one spawn of a pooled instance. Once the instance is returned (or destroyed) the
// reference is dead for good, even when the same object is handed out again as something else.
struct PooledRef {
  ObjectPool* Pool = nullptr;
  std::uint32_t Index = 0;
  std::uint32_t Generation = 0;

  // The instance while it is still out on this spawn, else null.
  GameObject* Get() const;
  bool IsAlive() const { return Get() != nullptr; }
  bool operator==(const PooledRef&) const = default;
};

class ObjectPool : public Component {
 public:
  ~ObjectPool() override;

  // At `position` (world units) under `parent` (the scene root when null), switched on.
  GameObject* Spawn(const ObjectTemplate& recipe, Vec3 position, GameObject* parent = nullptr);
  // False, doing nothing, for an instance already free, destroyed or not from this pool.
  bool Despawn(GameObject* object);
  bool IsSpawned(const GameObject* object) const;
  void DespawnAll();
  // Builds switched-off instances until the template has at least `count` of them, each
  // handed to `prepare` (parts its spawns add, made now) and then created while still off.
  void Prewarm(const ObjectTemplate& recipe, int count,
               const std::function<void(GameObject&)>& prepare = {});

  // A reference to the current spawn of `object`; a dead one when it is not out.
  PooledRef RefOf(const GameObject* object) const;
  GameObject* Resolve(const PooledRef& ref) const;

  std::size_t SpawnedCount() const;
  std::size_t FreeCount(const ObjectTemplate& recipe) const;
  std::size_t InstanceCount(const ObjectTemplate& recipe) const;

 private:
  friend class PooledObject;
  struct Record {
    GameObject* Object = nullptr;  // null once destroyed
    PooledObject* Marker = nullptr;
    const ObjectTemplate* Template = nullptr;
    std::uint32_t Generation = 1;
    bool IsSpawned = false;
  };
  struct Bucket {
    const ObjectTemplate* Template = nullptr;
    std::vector<std::uint32_t> Free;
    std::size_t Count = 0;
  };

  Bucket& BucketOf(const ObjectTemplate& recipe);
  const Bucket* FindBucket(const ObjectTemplate* recipe) const;
  std::uint32_t Build(const ObjectTemplate& recipe, Bucket& bucket);
  const Record* RecordOf(const GameObject* object) const;
  void Forget(std::uint32_t index);

  std::vector<Record> _records;
  std::vector<std::uint32_t> _deadRecords;
  std::vector<Bucket> _buckets;
};

}  // namespace eng
