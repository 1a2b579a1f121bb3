#pragma once
// A simulated body for its object: dynamic (moved by velocity, gravity and contacts) or kinematic
// (moved only by its velocity or MovePosition, pushes dynamic bodies aside). Box colliders on the
// object or its children attach to it. The object's transform follows the body after each step,
// and moving the transform by code moves the body before the next one. World units throughout.
#include <cstdint>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

class b2Body;

namespace eng {

class PhysicsWorld;

enum class RigidbodyType2D : std::int32_t { Dynamic = 0, Kinematic = 1 };

class Rigidbody2D : public Component {
 public:
  RigidbodyType2D BodyType() const { return _type; }
  void SetBodyType(RigidbodyType2D type);
  // Multiplies the world's gravity; 0 floats (the fighters on the ground strip).
  float GravityScale() const { return _gravityScale; }
  void SetGravityScale(float scale);
  // 1/s, 0 or more: each step divides the velocity by (1 + drag x step), so a body let go at speed
  // v comes to rest v / drag units further on.
  float LinearDrag() const { return _linearDrag; }
  void SetLinearDrag(float drag);
  bool IsFreezeRotation() const { return _freezeRotation; }
  void SetFreezeRotation(bool freeze);

  // Units per second. Read back as zero after the object was switched off.
  Vec2 Velocity() const;
  void SetVelocity(Vec2 unitsPerSecond);
  // Degrees per second, counter-clockwise.
  float AngularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  // Reaches `worldTarget` during the next step, sweeping through contacts on the way (a step
  // moves a body at most 2 units). Meant for kinematic bodies; the velocity is kept.
  void MovePosition(Vec2 worldTarget);
  // Position of the body in world units (the transform's position when not simulated).
  Vec2 Position() const;
  bool IsSimulated() const { return _body != nullptr; }

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class PhysicsWorld;
  RigidbodyType2D _type = RigidbodyType2D::Dynamic;
  float _gravityScale = 1;
  float _linearDrag = 0;
  bool _freezeRotation = false;
  Vec2 _velocity{};
  float _angularVelocity = 0;  // degrees per second
  bool _hasMoveTarget = false;
  Vec2 _moveTarget{};

  PhysicsWorld* _world = nullptr;
  b2Body* _body = nullptr;
  std::uint32_t _index = 0;  // place in the world's body list
  // Pose last exchanged with the transform: a transform found elsewhere was moved by code.
  Vec2 _syncedPosition{};
  float _syncedRotation = 0;
  Vec2 _lastBodyPosition{};
  float _lastBodyAngle = 0;
};

}  // namespace eng
