#include "engine/anim/SkeletonAnimationSystem.h"

#include <algorithm>
#include <memory>

#include "engine/anim/SkeletonAnimation.h"

namespace eng {

SkeletonAnimationSystem& SkeletonAnimationSystem::Install(Scene& scene) {
  if (auto* existing = scene.GetSystem<SkeletonAnimationSystem>()) return *existing;
  return scene.AddSystem(std::make_unique<SkeletonAnimationSystem>(), {FramePhase::Animation});
}

void SkeletonAnimationSystem::Add(SkeletonAnimation* animation) {
  if (std::find(_animations.begin(), _animations.end(), animation) == _animations.end())
    _animations.push_back(animation);
}

void SkeletonAnimationSystem::Remove(SkeletonAnimation* animation) {
  auto it = std::find(_animations.begin(), _animations.end(), animation);
  if (it == _animations.end()) return;
  if (_isStepping) {
    // An event handler may switch off another fighter mid-step; the list is being walked.
    *it = nullptr;
    ++_removedCount;
  } else {
    _animations.erase(it);
  }
}

void SkeletonAnimationSystem::Step(Scene& scene, FramePhase phase) {
  if (phase != FramePhase::Animation) return;
  const float dt = scene.Time().DeltaTime();
  _isStepping = true;
  // Animations switched on by an event during this step start moving next frame.
  const std::size_t count = _animations.size();
  for (std::size_t i = 0; i < count; ++i)
    if (SkeletonAnimation* a = _animations[i]) a->Advance(dt);
  _isStepping = false;
  if (_removedCount > 0) {
    std::erase(_animations, nullptr);
    _removedCount = 0;
  }
}

}  // namespace eng
