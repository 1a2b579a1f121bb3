#pragma once
// Position, rotation about the view axis and scale of a scene object, local to its parent.
// World values are derived through the parent chain on demand; each transform keeps its local
// matrix until its values change and its world matrix until any transform of the scene changes,
// so the many reads of a tick between two writes walk each chain once.
#include <cstdint>

#include "engine/math/Affine.h"
#include "engine/math/Vec.h"

namespace eng {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : _owner(&owner) {}

  GameObject& Owner() const { return *_owner; }
  Transform* Parent() const;

  Vec3 LocalPosition() const { return _localPosition; }
  void SetLocalPosition(Vec3 p) {
    _localPosition = p;
    Changed();
  }
  float LocalRotation() const { return _localRotation; }  // degrees, counter-clockwise
  void SetLocalRotation(float degrees) {
    _localRotation = degrees;
    Changed();
  }
  Vec3 LocalScale() const { return _localScale; }
  void SetLocalScale(Vec3 s) {
    _localScale = s;
    Changed();
  }

  Vec3 Position() const;
  void SetPosition(Vec3 world);
  float Rotation() const;
  void SetRotation(float worldDegrees);
  Vec3 LossyScale() const;

  // World matrix of the xy plane; z is carried separately (world z = sum of local z).
  Affine2 WorldMatrix() const;
  Vec2 TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }
  void Translate(Vec3 delta) { SetPosition(Position() + delta); }

 private:
  // This transform's values changed: its local matrix is remade when next needed, and every
  // world matrix of the scene (its descendants' among them) is derived again.
  void Changed();
  // The scene's count of transform changes, which a cached world matrix was made at.
  std::uint64_t SceneChanges() const;

  GameObject* _owner;
  Vec3 _localPosition{};
  float _localRotation = 0;
  Vec3 _localScale{1, 1, 1};
  mutable Affine2 _local;
  mutable Affine2 _world;
  mutable std::uint64_t _worldMadeAt = 0;  // scene changes count; 0 = never made
  mutable bool _isLocalStale = true;
};

}  // namespace eng
