#pragma once
// Small operations shared across the fight: depth by height, skin dressing, signed random
// ranges, animation lengths and angles.
#include <string_view>

#include "engine/math/Vec.h"

namespace eng {
class Transform;
class Skeleton;
class SkeletonAnimation;
class GameObject;
class Scene;
}  // namespace eng

namespace torvik {

struct CharacterAttackment;

class GameHelper {
 public:
  // Lower objects are drawn in front: z = y / 100.
  static void OrderByY(eng::Transform& t);
  // Also stands the body at its skin's height (GameReferences' skin traits; 1 when unknown).
  static void SetCharacterAttackments(eng::Skeleton& skeleton, const CharacterAttackment& a);
  // Interns the picture names a skin dresses with, so dressing with it later adds no name.
  static void InternAttackmentNames(const CharacterAttackment& a);
  // Stretches the whole frame by `height` from the feet and keeps the head its own size.
  static void SetBodyHeight(eng::Skeleton& skeleton, float height);
  // Uniform in [min, max] with a random sign.
  static float GetRandom1(float min, float max);
  // The animation's length at the animation's current playback speed.
  static float GetAnimationLeng(eng::SkeletonAnimation& animation, std::string_view aniName);
  // Part of the fight's named operations; nothing calls it yet.
  static void DeleteDestroyImmediateAllChilds(eng::GameObject& object);
  // Part of the fight's named operations; nothing calls it yet.
  static float GetRadianAngle(eng::Vec2 v);
  static float GetAngleOfVector(eng::Vec2 v);
};

}  // namespace torvik
