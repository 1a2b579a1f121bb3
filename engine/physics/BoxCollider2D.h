#pragma once
// A box shape on an object: solid (blocks and reports collisions) or a trigger (only reports
// overlaps). It rides on the Rigidbody2D of its object or nearest parent, or stands still on a
// static body of its own when there is none. Lives in the world while its object is switched on.
// The body it rides on is chosen when it is switched on: moved under another rigidbody while
// live, it keeps its old body until it is switched off and on again.
#include <cstdint>
#include <span>

#include "engine/math/Vec.h"
#include "engine/physics/ContactFilter2D.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/scene/Component.h"

class b2Body;
class b2Fixture;

namespace eng {

class PhysicsWorld;
class Rigidbody2D;

class BoxCollider2D : public Component {
 public:
  BoxCollider2D() = default;
  BoxCollider2D(Vec2 size, Vec2 offset = {}, bool isTrigger = false)
      : _size(size), _offset(offset), _isTrigger(isTrigger) {}

  // Local units: both are scaled with the object (the size by the absolute lossy scale).
  Vec2 Offset() const { return _offset; }
  void SetOffset(Vec2 offset) { _offset = offset; }
  Vec2 Size() const { return _size; }
  void SetSize(Vec2 size) { _size = size; }
  bool IsTrigger() const { return _isTrigger; }
  void SetTrigger(bool isTrigger);

  // The body it rides on, or null while on a static body (or not yet in the world).
  Rigidbody2D* AttachedRigidbody() const { return _attached; }
  bool IsInWorld() const { return _fixture != nullptr; }

  // The box in the world as its transform places it now.
  Vec2 WorldCenter() const;
  Vec2 WorldSize() const;
  float WorldAngle() const;  // degrees
  void WorldBox(Vec2& center, Vec2& halfSize, float& angleDegrees) const;

  // Sweeps this box from where it stands now; see PhysicsWorld::Cast.
  int Cast(Vec2 direction, float distance, const ContactFilter2D& filter,
           std::span<RaycastHit2D> results) const;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class PhysicsWorld;
  Vec2 _size{1, 1};
  Vec2 _offset{};
  bool _isTrigger = false;

  PhysicsWorld* _world = nullptr;
  Rigidbody2D* _attached = nullptr;
  b2Body* _staticBody = nullptr;  // owned while there is no rigidbody to ride on
  b2Fixture* _fixture = nullptr;
  std::uint32_t _slot = 0;  // place in the world's collider table
  bool _isPending = false;  // waits for the world to give it a body
  // The shape as last given to the fixture, in its body's frame.
  Vec2 _shapeCenter{};
  Vec2 _shapeHalf{};
  float _shapeAngle = 0;  // radians
  int _shapeLayer = -1;
};

}  // namespace eng
