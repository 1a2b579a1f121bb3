/*
 * Keeps a body's settings in plain fields and mirrors each change into the Box2D body while there
 * is one, so a value set without a body is still kept. Enabling registers the component with the
 * scene's PhysicsWorld, if it has one, and disabling removes it. Velocity and position reads
 * prefer the live body; angles are degrees here and radians in Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace eng {

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  _type = type;
  if (_body) _body->SetType(type == RigidbodyType2D::Kinematic ? b2_kinematicBody : b2_dynamicBody);
}

void Rigidbody2D::SetGravityScale(float scale) {
  _gravityScale = scale;
  if (_body) _body->SetGravityScale(scale);
}

void Rigidbody2D::SetLinearDrag(float drag) {
  // Negative drag is stored as 0: dividing the velocity by (1 + drag x step) would otherwise speed
  // the body up.
  _linearDrag = drag < 0 ? 0 : drag;
  if (_body) _body->SetLinearDamping(_linearDrag);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  _freezeRotation = freeze;
  if (freeze) _angularVelocity = 0;
  if (_body) _body->SetFixedRotation(freeze);
}

Vec2 Rigidbody2D::Velocity() const {
  if (!_body) return _velocity;
  b2Vec2 v = _body->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
  _velocity = v;
  if (_body) _body->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::AngularVelocity() const {
  return _body ? _body->GetAngularVelocity() * kRadToDeg : _angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  // Box2D would still spin a fixed-rotation body given an explicit angular velocity.
  if (_freezeRotation) degreesPerSecond = 0;
  _angularVelocity = degreesPerSecond;
  if (_body) _body->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

// Only records the target for a later step; a second call before then replaces the first.
void Rigidbody2D::MovePosition(Vec2 worldTarget) {
  _hasMoveTarget = true;
  _moveTarget = worldTarget;
}

Vec2 Rigidbody2D::Position() const {
  if (!_body) return GetTransform().Position().XY();
  b2Vec2 p = _body->GetPosition();
  return {p.x, p.y};
}

void Rigidbody2D::OnEnabled() {
  if (auto* world = GetScene().GetSystem<PhysicsWorld>()) world->AddBody(*this);
}

void Rigidbody2D::OnDisabled() {
  if (_world) _world->RemoveBody(*this);
  // A pooled object comes back at rest.
  _velocity = {};
  _angularVelocity = 0;
  _hasMoveTarget = false;
}

}  // namespace eng
