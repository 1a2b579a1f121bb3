#pragma once
// The three pools of a fight: fighters and objects, effects and pick-ups, flying hazards.
#include "engine/math/Vec.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/Component.h"

namespace torvik {

class GamePool : public eng::Component {
 public:
  static inline GamePool* Instance = nullptr;
  static inline eng::ObjectPool* EffectPool = nullptr;
  static inline eng::ObjectPool* ObjPool = nullptr;
  static inline eng::ObjectPool* BulletPool = nullptr;

  // An effect that removes itself after `duration`; an instance that already carries the
  // self-removal keeps its earlier lifetime.
  eng::GameObject* SpawnEffect(const eng::ObjectTemplate& recipe, float duration,
                               eng::Vec3 position);
  void DespawnAll();
  // Returns the object to whichever pool handed it out, or destroys it when none did.
  static void ReturnOrDestroy(eng::GameObject& object);
  // Returns the spawn `ref` names, if it is still out; a dead reference does nothing.
  static void ReturnIfOut(const eng::PooledRef& ref);

 protected:
  void OnCreated() override;
  void OnDestroyed() override;
};

}  // namespace torvik
