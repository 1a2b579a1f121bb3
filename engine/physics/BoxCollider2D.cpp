/*
 * Computes the box's world placement from its transform on each call, and enters or leaves the
 * scene's PhysicsWorld as the component is switched on or off. The world sets _world in
 * AddCollider and clears it in RemoveCollider.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace eng {

void BoxCollider2D::SetTrigger(bool isTrigger) {
  if (_isTrigger == isTrigger) return;
  _isTrigger = isTrigger;
  if (_world) _world->RefreshTrigger(*this);
}

void BoxCollider2D::WorldBox(Vec2& center, Vec2& halfSize, float& angleDegrees) const {
  const Transform& t = GetTransform();
  center = t.WorldMatrix().Apply(_offset);
  Vec3 s = t.LossyScale();
  // A mirrored object has a negative scale, but a half size must stay positive: size 2 at scale
  // -1.5 gives 1.5.
  halfSize = {std::fabs(_size.x * s.x) * 0.5f, std::fabs(_size.y * s.y) * 0.5f};
  angleDegrees = t.Rotation();
}

Vec2 BoxCollider2D::WorldCenter() const { return GetTransform().WorldMatrix().Apply(_offset); }

Vec2 BoxCollider2D::WorldSize() const {
  Vec3 s = GetTransform().LossyScale();
  return {std::fabs(_size.x * s.x), std::fabs(_size.y * s.y)};
}

float BoxCollider2D::WorldAngle() const { return GetTransform().Rotation(); }

int BoxCollider2D::Cast(Vec2 direction, float distance, const ContactFilter2D& filter,
                        std::span<RaycastHit2D> results) const {
  // Without _world the scene's world is asked, and its Cast returns 0 for a collider it does not
  // hold.
  PhysicsWorld* world = _world ? _world : GetScene().GetSystem<PhysicsWorld>();
  return world ? world->Cast(*this, direction, distance, filter, results) : 0;
}

void BoxCollider2D::OnEnabled() {
  if (auto* world = GetScene().GetSystem<PhysicsWorld>()) world->AddCollider(*this);
}

void BoxCollider2D::OnDisabled() {
  // Null once the world has been destroyed, so nothing is left to remove.
  if (_world) _world->RemoveCollider(*this);
}

}  // namespace eng
