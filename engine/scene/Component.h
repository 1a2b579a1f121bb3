#pragma once
// Behaviour attached to a scene object. The scene calls the hooks in a fixed order:
// created (once, when its object is first active), enabled, first-frame (once, before its first
// update), every-frame, late (after physics and animation), disabled, destroyed.
#include <cstdint>

#include "engine/routine/RoutineRunner.h"

namespace eng {

class GameObject;
class Transform;
class Scene;

class Component {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& GetGameObject() const { return *_owner; }
  Transform& GetTransform() const;
  Scene& GetScene() const;

  bool IsEnabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  // Routines run until they end, are stopped, or this component's object is switched off.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

 protected:
  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  virtual void OnStart() {}
  // A component that does not override these is called once each and then no more: the
  // scene's per-frame passes go only over the components that do something in them.
  virtual void OnUpdate() { _hasNoUpdate = true; }
  virtual void OnLateUpdate() { _hasNoLateUpdate = true; }
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}

 private:
  friend class GameObject;
  friend class Scene;
  // Switches the component on for the scene's passes (the enable hook is the caller's).
  void GoLive();

  GameObject* _owner = nullptr;
  // Where the component stands in each of the scene's pass lists.
  std::uint32_t _passIndex[3] = {0, 0, 0};
  bool _enabled = true;
  bool _created = false;
  bool _started = false;
  bool _live = false;  // inside OnEnabled..OnDisabled
  bool _destroyed = false;
  bool _hasNoUpdate = false;
  bool _hasNoLateUpdate = false;
};

}  // namespace eng
