#pragma once
// Turns a skeleton's eyes towards a point of the world: after the animation has posed the body,
// the pupils' bone is shifted from its animated place towards the target, at most `Reach`
// units, so the eyes follow whoever they watch whatever the animation does.
#include <cstdint>
#include <string_view>

#include "engine/math/Affine.h"
#include "engine/math/Vec.h"

namespace eng {

class Skeleton;

class EyeConstraint {
 public:
  // Binds the bone by name; false (and the constraint stays off) when the skeleton has none.
  bool Bind(const Skeleton& skeleton, std::string_view boneName, float reach);
  bool IsBound() const { return _bone >= 0; }
  void SetTarget(Vec3 world) { _target = world; }
  Vec3 Target() const { return _target; }
  // Shifts the bone towards the target; `objectWorld` places the skeleton in the world.
  void Apply(Skeleton& skeleton, const Affine2& objectWorld) const;

 private:
  std::int32_t _bone = -1;
  float _reach = 0;
  Vec3 _target;
};

}  // namespace eng
