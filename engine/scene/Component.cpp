/*
 * Switches a component on and off and starts its routines on the scene's runner with itself as
 * owner, so they can be stopped together.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace eng {

Transform& Component::GetTransform() const { return _owner->GetTransform(); }
Scene& Component::GetScene() const { return _owner->GetScene(); }

bool Component::IsActiveAndEnabled() const {
  return _enabled && !_destroyed && _owner && _owner->IsActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // Here only the flag changes; PropagateActivation reads it when the object next becomes active.
  if (!_owner || _destroyed || !_owner->IsActiveInHierarchy() || GetScene()._buildDepth > 0) return;
  if (enabled && !_live) {
    if (!_created) {
      _created = true;
      OnCreated();
    }
    GoLive();
    OnEnabled();
  } else if (!enabled && _live) {
    // Cleared before the hook, so an OnDisabled that deactivates the object is not run twice.
    // Routines keep running here, unlike when the object is switched off.
    _live = false;
    OnDisabled();
  }
}

void Component::GoLive() {
  _live = true;
  if (_owner) GetScene().Wake(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // A switched-off object runs no routines: the routine is dropped unstarted.
  if (!_owner || !_owner->IsActiveInHierarchy() || _destroyed) return {};
  return GetScene().Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) { GetScene().Routines().Stop(handle); }
void Component::StopAllRoutines() { GetScene().Routines().StopAll(this); }

}  // namespace eng
