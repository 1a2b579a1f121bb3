#pragma once
// A scene object's skeletal body: a Skeleton posed by an AnimationState, tinted, with an
// optional ghost trail. It advances in the scene's animation phase with the scaled frame time;
// the renderer draws the ghosts, then DrawList() placed by the object's world matrix.
#include <memory>

#include "engine/anim/AnimationState.h"
#include "engine/anim/EyeConstraint.h"
#include "engine/anim/GhostTrail.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"
#include "engine/scene/Component.h"

namespace eng {

class SkeletonAnimation : public Component {
 public:
  explicit SkeletonAnimation(std::shared_ptr<const SkeletonData> data);

  Skeleton& GetSkeleton() { return _skeleton; }
  const Skeleton& GetSkeleton() const { return _skeleton; }
  AnimationState& GetState() { return _state; }
  GhostTrail& GetGhostTrail() { return _ghostTrail; }
  const GhostTrail& GetGhostTrail() const { return _ghostTrail; }

  void SetTint(Color tint) { _skeleton.SetTint(tint); }
  Color Tint() const { return _skeleton.Tint(); }
  // Replaces the trail's settings (sized for this skeleton's slots) and drops its ghosts.
  void ConfigureGhostTrail(const GhostTrailSettings& settings);

  // Off until bound; applied after every pose.
  EyeConstraint& Eyes() { return _eyes; }

  // One animation step: the pose, then the events, then a ghost snapshot at the object's place.
  void Advance(float dt);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  Skeleton _skeleton;
  AnimationState _state;
  GhostTrail _ghostTrail;
  EyeConstraint _eyes;
};

}  // namespace eng
