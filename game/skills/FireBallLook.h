#pragma once
// The picture of a flying fire ball: a halo, a rolling flame body with a hot core, and a trail of
// fading flames along the path it flew. Shared by the fire orb and the ultimate fire.
#include <array>

#include "engine/math/Vec.h"

namespace eng {
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace eng

namespace torvik {

struct FireBallLook {
  static constexpr int kTrail = 7;
  eng::Transform* figure = nullptr;  // rolls
  eng::SpriteRenderer* halo = nullptr;
  std::array<eng::Transform*, kTrail> trail{};
  std::array<eng::SpriteRenderer*, kTrail> trailRender{};
  std::array<eng::Vec3, kTrail> path{};  // world positions, newest first
  eng::Color tint;
  float size = 1;

  static FireBallLook Build(eng::GameObject& root, eng::Color tint, float size);
  static FireBallLook Find(eng::GameObject& root);
  // Back to a fresh ball at the object's place.
  void Reset(eng::Vec3 at);
  // One frame: grow in (`birth` 0..1), roll along `direct`, drag the trail behind `at`.
  void Step(eng::Vec3 at, eng::Vec3 direct, float birth, float dt, float time);
};

}  // namespace torvik
