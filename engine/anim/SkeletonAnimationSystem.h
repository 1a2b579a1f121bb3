#pragma once
// Advances every enabled SkeletonAnimation of a scene in the animation phase of the frame, with
// the scaled frame time, in the order they were switched on; so timeline events (and the hit
// checks they trigger) come after physics and in a fixed order.
#include <vector>

#include "engine/scene/Scene.h"

namespace eng {

class SkeletonAnimation;

class SkeletonAnimationSystem : public SceneSystem {
 public:
  // The scene's system, registered on first use.
  static SkeletonAnimationSystem& Install(Scene& scene);
  // Room for a crowded fight's animations, so one switched on mid-fight grows nothing.
  SkeletonAnimationSystem() { _animations.reserve(256); }

  void Add(SkeletonAnimation* animation);
  void Remove(SkeletonAnimation* animation);
  std::size_t Count() const { return _animations.size() - _removedCount; }

  void Step(Scene& scene, FramePhase phase) override;

 private:
  std::vector<SkeletonAnimation*> _animations;  // null where removed during a step
  std::size_t _removedCount = 0;
  bool _isStepping = false;
};

}  // namespace eng
