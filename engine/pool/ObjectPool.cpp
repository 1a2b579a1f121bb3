#include "engine/pool/ObjectPool.h"

#include <algorithm>

#include "engine/pool/PooledObject.h"
#include "engine/scene/GameObject.h"

namespace eng {

GameObject* PooledRef::Get() const { return Pool ? Pool->Resolve(*this) : nullptr; }

ObjectPool::~ObjectPool() {
  for (Record& r : _records)
    if (r.Marker) r.Marker->_pool = nullptr;
}

ObjectPool::Bucket& ObjectPool::BucketOf(const ObjectTemplate& recipe) {
  for (Bucket& b : _buckets)
    if (b.Template == &recipe) return b;
  _buckets.push_back({&recipe, {}, 0});
  return _buckets.back();
}

const ObjectPool::Bucket* ObjectPool::FindBucket(const ObjectTemplate* recipe) const {
  for (const Bucket& b : _buckets)
    if (b.Template == recipe) return &b;
  return nullptr;
}

std::uint32_t ObjectPool::Build(const ObjectTemplate& recipe, Bucket& bucket) {
  // Built switched off under the pool, so the enable hooks first run once the spawn has placed it.
  ObjectTemplate off = recipe;
  off.StartActive = false;
  GameObject* object = GetScene().Instantiate(off, &GetGameObject());
  auto* marker = object->AddComponent<PooledObject>();

  std::uint32_t index;
  if (!_deadRecords.empty()) {
    index = _deadRecords.back();
    _deadRecords.pop_back();
  } else {
    index = static_cast<std::uint32_t>(_records.size());
    _records.emplace_back();
  }
  Record& r = _records[index];
  r.Object = object;
  r.Marker = marker;
  r.Template = &recipe;
  r.IsSpawned = false;
  marker->_pool = this;
  marker->_index = index;
  ++bucket.Count;
  return index;
}

GameObject* ObjectPool::Spawn(const ObjectTemplate& recipe, Vec3 position, GameObject* parent) {
  Bucket& bucket = BucketOf(recipe);
  std::uint32_t index = 0;
  GameObject* object = nullptr;
  while (!bucket.Free.empty() && !object) {
    index = bucket.Free.back();
    bucket.Free.pop_back();
    // One whose tree is being destroyed this frame is still listed until it is released.
    const Record& r = _records[index];
    if (r.Object && !r.Object->IsDestroyed()) object = r.Object;
  }
  if (!object) {
    index = Build(recipe, bucket);
    object = _records[index].Object;
  }
  _records[index].IsSpawned = true;
  if (object->IsActiveSelf()) object->SetActive(false);  // so that switching on runs the hooks
  object->SetParent(parent, false);
  object->GetTransform().SetPosition(position);
  object->SetActive(true);
  return object;
}

const ObjectPool::Record* ObjectPool::RecordOf(const GameObject* object) const {
  if (!object || object->IsDestroyed()) return nullptr;
  auto* marker = object->GetComponent<PooledObject>();
  if (!marker || marker->_pool != this) return nullptr;
  return &_records[marker->_index];
}

bool ObjectPool::Despawn(GameObject* object) {
  const Record* found = RecordOf(object);
  if (!found || !found->IsSpawned) return false;
  auto index = static_cast<std::uint32_t>(found - _records.data());
  Record& r = _records[index];
  // Marked free before the disable hooks run, so a hook returning it again is turned away, and
  // listed free only after, so a hook spawning the same template cannot get it half switched off.
  r.IsSpawned = false;
  ++r.Generation;
  const ObjectTemplate* recipe = r.Template;
  object->SetActive(false);
  if (_records[index].Object != object) return true;  // its own hooks destroyed it
  // One being destroyed is left to go; the pool forgets it when it is released.
  if (object->IsDestroyed()) return true;
  // Kept under the pool, where the end of whatever it was attached to cannot take it along.
  if (object->Parent() != &GetGameObject()) object->SetParent(&GetGameObject(), false);
  BucketOf(*recipe).Free.push_back(index);
  return true;
}

bool ObjectPool::IsSpawned(const GameObject* object) const {
  const Record* r = RecordOf(object);
  return r && r->IsSpawned;
}

void ObjectPool::DespawnAll() {
  for (std::size_t i = 0; i < _records.size(); ++i)
    if (_records[i].IsSpawned && _records[i].Object) Despawn(_records[i].Object);
}

void ObjectPool::Prewarm(const ObjectTemplate& recipe, int count,
                         const std::function<void(GameObject&)>& prepare) {
  BucketOf(recipe).Free.reserve(static_cast<std::size_t>(std::max(count, 0)));
  // The bucket is looked up each time: a created hook may spawn from this pool and move it.
  while (static_cast<int>(BucketOf(recipe).Count) < count) {
    std::uint32_t index = Build(recipe, BucketOf(recipe));
    GameObject* object = _records[index].Object;
    if (prepare) prepare(*object);
    object->CreateDormant();
    if (_records[index].Object == object && !object->IsDestroyed())
      BucketOf(recipe).Free.push_back(index);
  }
}

PooledRef ObjectPool::RefOf(const GameObject* object) const {
  const Record* r = RecordOf(object);
  if (!r || !r->IsSpawned) return {};
  return {const_cast<ObjectPool*>(this), static_cast<std::uint32_t>(r - _records.data()),
          r->Generation};
}

GameObject* ObjectPool::Resolve(const PooledRef& ref) const {
  if (ref.Pool != this || ref.Index >= _records.size()) return nullptr;
  const Record& r = _records[ref.Index];
  if (r.Generation != ref.Generation || !r.IsSpawned || !r.Object || r.Object->IsDestroyed())
    return nullptr;
  return r.Object;
}

std::size_t ObjectPool::SpawnedCount() const {
  return static_cast<std::size_t>(std::count_if(
      _records.begin(), _records.end(),
      [](const Record& r) { return r.IsSpawned && r.Object && !r.Object->IsDestroyed(); }));
}

std::size_t ObjectPool::FreeCount(const ObjectTemplate& recipe) const {
  const Bucket* b = FindBucket(&recipe);
  return b ? b->Free.size() : 0;
}

std::size_t ObjectPool::InstanceCount(const ObjectTemplate& recipe) const {
  const Bucket* b = FindBucket(&recipe);
  return b ? b->Count : 0;
}

void ObjectPool::Forget(std::uint32_t index) {
  Record& r = _records[index];
  if (Bucket* b = const_cast<Bucket*>(FindBucket(r.Template))) {
    std::erase(b->Free, index);
    --b->Count;
  }
  r.Object = nullptr;
  r.Marker = nullptr;
  r.IsSpawned = false;
  ++r.Generation;
  _deadRecords.push_back(index);
}

}  // namespace eng
