#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"

namespace eng {

Transform* Transform::Parent() const {
  GameObject* p = _owner->Parent();
  return p ? &p->GetTransform() : nullptr;
}

Affine2 Transform::WorldMatrix() const {
  Affine2 local =
      Affine2::FromTRS(_localPosition.XY(), _localRotation, {_localScale.x, _localScale.y});
  if (Transform* p = Parent()) return p->WorldMatrix() * local;
  return local;
}

Vec3 Transform::Position() const {
  Transform* p = Parent();
  if (!p) return _localPosition;
  Vec2 xy = p->WorldMatrix().Apply(_localPosition.XY());
  return {xy.x, xy.y, p->Position().z + _localPosition.z};
}

void Transform::SetPosition(Vec3 world) {
  Transform* p = Parent();
  if (!p) {
    _localPosition = world;
    return;
  }
  Vec2 xy = p->WorldMatrix().Inverse().Apply(world.XY());
  _localPosition = {xy.x, xy.y, world.z - p->Position().z};
}

float Transform::Rotation() const {
  Transform* p = Parent();
  return p ? p->Rotation() + _localRotation : _localRotation;
}

void Transform::SetRotation(float worldDegrees) {
  Transform* p = Parent();
  _localRotation = p ? worldDegrees - p->Rotation() : worldDegrees;
}

Vec3 Transform::LossyScale() const {
  Transform* p = Parent();
  if (!p) return _localScale;
  Vec3 ps = p->LossyScale();
  return {ps.x * _localScale.x, ps.y * _localScale.y, ps.z * _localScale.z};
}

}  // namespace eng
