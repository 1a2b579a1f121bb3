#include "engine/anim/SkeletonAnimation.h"

#include "engine/anim/SkeletonAnimationSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace eng {

SkeletonAnimation::SkeletonAnimation(std::shared_ptr<const SkeletonData> data)
    : _skeleton(std::move(data)), _state(_skeleton) {
  _ghostTrail.Configure(GhostTrailSettings{}, _skeleton.Data().Slots().size());
}

void SkeletonAnimation::ConfigureGhostTrail(const GhostTrailSettings& settings) {
  const bool wasEnabled = _ghostTrail.IsEnabled();
  _ghostTrail.Configure(settings, _skeleton.Data().Slots().size());
  _ghostTrail.SetEnabled(wasEnabled);
}

void SkeletonAnimation::Advance(float dt) {
  _state.Update(dt);
  // A frozen frame keeps the pose it had: shifting it again would drift the eyes away.
  if (dt > 0 && _eyes.IsBound()) _eyes.Apply(_skeleton, GetTransform().WorldMatrix());
  // An event handler may have switched this object off; a hidden body leaves no ghost.
  if (!IsActiveAndEnabled()) return;
  _ghostTrail.Update(dt, _skeleton, GetTransform().WorldMatrix());
}

void SkeletonAnimation::OnEnabled() { SkeletonAnimationSystem::Install(GetScene()).Add(this); }

void SkeletonAnimation::OnDisabled() {
  if (auto* system = GetScene().GetSystem<SkeletonAnimationSystem>()) system->Remove(this);
}

}  // namespace eng
