#include "engine/anim/EyeConstraint.h"

#include <cmath>

#include "engine/anim/Skeleton.h"

namespace eng {

bool EyeConstraint::Bind(const Skeleton& skeleton, std::string_view boneName, float reach) {
  _bone = skeleton.Data().FindBone(boneName);
  _reach = reach;
  return _bone >= 0;
}

void EyeConstraint::Apply(Skeleton& skeleton, const Affine2& objectWorld) const {
  if (_bone < 0) return;
  const auto bone = static_cast<std::uint32_t>(_bone);
  // The direction in the skeleton's own space, so a body turned by a negative x scale still
  // looks the right way.
  const Affine2 toLocal = (objectWorld * skeleton.BoneWorld(bone)).Inverse();
  const Vec2 target = toLocal.Apply(_target.XY());
  const float length = std::sqrt(target.x * target.x + target.y * target.y);
  if (length < 1e-4f) return;
  BonePose& pose = skeleton.Pose().Bones[bone];
  pose.X += target.x / length * _reach;
  pose.Y += target.y / length * _reach;
  skeleton.UpdateWorldTransform();
}

}  // namespace eng
