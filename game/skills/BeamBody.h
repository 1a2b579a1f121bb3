#pragma once
// The picture and geometry of an energy beam, shared by the fighters' wave and the map's beam:
// a start glow at the hands, a stretched band with a white-hot core, and a blazing head at the
// far end, all laid out along the beam object's own x axis (mirrored for a fighter facing left).
#include "engine/math/Vec.h"

namespace eng {
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace eng

namespace torvik {

struct BeamBody {
  eng::Transform* startPoint = nullptr;
  eng::Transform* midPoint = nullptr;
  eng::Transform* endPoint = nullptr;
  eng::SpriteRenderer* midRender = nullptr;   // the coloured band
  eng::SpriteRenderer* coreRender = nullptr;  // its white core
  eng::SpriteRenderer* startGlow = nullptr;
  eng::SpriteRenderer* endGlow = nullptr;
  float startSprWidth = 0.5f;  // world units
  float endSprWidth = 0.6f;
  float height = 1.1f;  // drawn thickness of the band
  float boxHeight = 1;  // thickness of the hit box

  // Builds the pictures as children of `root` in `tint`.
  static BeamBody Build(eng::GameObject& root, eng::Color tint, bool hasOrbHead);
  // Finds the pictures again on a built beam.
  static BeamBody Find(eng::GameObject& root);
  float MinLeng() const { return startSprWidth + endSprWidth; }
  // Lays the band out for `length` units; `pulse` (0..1) breathes the thickness.
  void Shape(float length, float pulse);
  // The hit box in the world: between the start and end points, turned as the start point.
  void WorldBox(eng::Vec2& center, eng::Vec2& size, float& angleDegrees) const;
};

}  // namespace torvik
