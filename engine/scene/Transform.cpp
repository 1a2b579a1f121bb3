/*
 * Derives world values from local ones by walking up the parent chain. Changed raises a scene-wide
 * count, and WorldMatrix rebuilds only when that count differs from the one it stored. Rotation
 * and scale are combined without the matrix, which serves only the xy position.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace eng {

Transform* Transform::Parent() const {
  GameObject* p = _owner->Parent();
  return p ? &p->GetTransform() : nullptr;
}

void Transform::Changed() {
  _isLocalStale = true;
  _owner->GetScene().NoteTransformChange();
}

std::uint64_t Transform::SceneChanges() const { return _owner->GetScene().TransformChanges(); }

Affine2 Transform::WorldMatrix() const {
  const std::uint64_t now = SceneChanges();
  // The scene's count starts at 1 and _worldMadeAt at 0, so a new transform does not match.
  if (_worldMadeAt == now) return _world;
  if (_isLocalStale) {
    _local = Affine2::FromTRS(_localPosition.XY(), _localRotation, {_localScale.x, _localScale.y});
    _isLocalStale = false;
  }
  // The same products in the same order as without the cache, so the result is bit for bit the
  // one a fresh walk gives.
  if (Transform* p = Parent())
    _world = p->WorldMatrix() * _local;
  else
    _world = _local;
  _worldMadeAt = now;
  return _world;
}

Vec3 Transform::Position() const {
  Transform* p = Parent();
  if (!p) return _localPosition;
  Vec2 xy = p->WorldMatrix().Apply(_localPosition.XY());
  // The parent's scale does not touch z: a parent at 2 and a local 0.5 give 2.5.
  return {xy.x, xy.y, p->Position().z + _localPosition.z};
}

void Transform::SetPosition(Vec3 world) {
  Transform* p = Parent();
  if (!p) {
    SetLocalPosition(world);
    return;
  }
  Vec2 xy = p->WorldMatrix().Inverse().Apply(world.XY());
  SetLocalPosition({xy.x, xy.y, world.z - p->Position().z});
}

float Transform::Rotation() const {
  Transform* p = Parent();
  // The sum is not wrapped: 350 under 20 reads 370.
  return p ? p->Rotation() + _localRotation : _localRotation;
}

void Transform::SetRotation(float worldDegrees) {
  Transform* p = Parent();
  SetLocalRotation(p ? worldDegrees - p->Rotation() : worldDegrees);
}

Vec3 Transform::LossyScale() const {
  Transform* p = Parent();
  if (!p) return _localScale;
  Vec3 ps = p->LossyScale();
  // Multiplied axis by axis, ignoring rotation, so it can differ from the matrix's scale under a
  // rotated, unevenly scaled parent.
  return {ps.x * _localScale.x, ps.y * _localScale.y, ps.z * _localScale.z};
}

}  // namespace eng
