#pragma once
// The scene's 2D physics: a Box2D world stepped on the physics phase of the frame. It keeps the
// bodies of Rigidbody2D components and the fixtures of BoxCollider2D components, the layer
// collision matrix, the contact callbacks (queued during the step, delivered after it) and the
// queries (overlap, point, ray, box and collider casts), whose results go into caller spans.
// As in Box2D, a contact needs a dynamic body on one side: two colliders that are static or
// kinematic never touch each other.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/physics/ContactFilter2D.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/scene/Scene.h"

class b2World;
class b2Body;
class b2Fixture;

namespace eng {

class BoxCollider2D;
class Rigidbody2D;

class PhysicsWorld : public SceneSystem {
 public:
  static constexpr Vec2 kDefaultGravity{0, -9.81f};
  // More steps than this in one frame are dropped so a long hitch cannot snowball.

  explicit PhysicsWorld(Vec2 gravity = kDefaultGravity);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Adds a world to the scene on the physics phase. Add it before the objects that use it.
  static PhysicsWorld& AddTo(Scene& scene, Vec2 gravity = kDefaultGravity);

  Vec2 Gravity() const;  // units/s^2
  void SetGravity(Vec2 gravity);

  // Which layers touch each other (all of them at first). Symmetric.
  void SetLayerCollision(int layerA, int layerB, bool collide);
  bool GetLayerCollision(int layerA, int layerB) const;

  // One step of the scene's scaled frame time (the scene itself runs on the fixed tick); none
  // while the time scale is 0. Bodies moved by code are teleported first, transforms follow
  // their bodies after, and contact callbacks run last.
  void Step(Scene& scene, FramePhase phase) override;
  // One step of `seconds`, with the same syncing and callbacks as a frame (tools and tests).
  void Simulate(float seconds);
  // Brings bodies and fixtures up to date with the transforms without stepping.
  void SyncTransforms();

  // Colliders whose shape overlaps the box (size in world units, angle in degrees). Returns the
  // number written, at most results.size().
  int OverlapBox(Vec2 center, Vec2 size, float angleDegrees, const ContactFilter2D& filter,
                 std::span<BoxCollider2D*> results);
  int OverlapPoint(Vec2 point, const ContactFilter2D& filter, std::span<BoxCollider2D*> results);
  // Colliders along the ray, nearest first, capped at results.size(). A collider holding the origin
  // is a hit at distance 0.
  int Raycast(Vec2 origin, Vec2 direction, float distance, const ContactFilter2D& filter,
              std::span<RaycastHit2D> results);
  // Sweeps a box along `direction` for `distance` units: the colliders it meets in order of
  // fraction, those it already overlaps first (fraction 0; distance 0 tests overlap only).
  int BoxCast(Vec2 center, Vec2 size, float angleDegrees, Vec2 direction, float distance,
              const ContactFilter2D& filter, std::span<RaycastHit2D> results);
  // The same with a collider's box as its transform places it now; the collider and every
  // collider riding on the same rigidbody are left out. A switched-off collider finds nothing.
  int Cast(const BoxCollider2D& collider, Vec2 direction, float distance,
           const ContactFilter2D& filter, std::span<RaycastHit2D> results);

  std::uint64_t StepCount() const { return _stepCount; }
  std::size_t BodyCount() const { return _bodies.size(); }

 private:
  friend class Rigidbody2D;
  friend class BoxCollider2D;
  struct ContactQueue;
  enum class ContactKind : std::int32_t {
    TriggerEnter = 0,
    TriggerExit = 1,
    CollisionEnter = 2,
    CollisionExit = 3
  };
  struct ContactEvent {
    std::uint32_t SlotA, GenerationA, SlotB, GenerationB;
    ContactKind Kind;
  };
  struct ColliderSlot {
    BoxCollider2D* Collider = nullptr;
    std::uint32_t Generation = 1;
  };

  void AddBody(Rigidbody2D& body);
  void RemoveBody(Rigidbody2D& body);
  void AddCollider(BoxCollider2D& collider);
  void RemoveCollider(BoxCollider2D& collider);
  void RefreshTrigger(BoxCollider2D& collider);

  void MarkPending(BoxCollider2D& collider);
  void Detach(BoxCollider2D& collider);
  void Attach(BoxCollider2D& collider);
  static Rigidbody2D* FindRigidbody(const BoxCollider2D& collider);
  void SyncPending();
  void SyncBodies();
  void SyncShapes();
  void Advance(float seconds);
  void WriteBack();
  void Deliver();
  void Queue(b2Fixture* a, b2Fixture* b, ContactKind kind);
  BoxCollider2D* Resolve(std::uint32_t slot, std::uint32_t generation) const;
  std::uint16_t MaskOf(int layer) const;
  void Refilter(BoxCollider2D& collider);
  int Sweep(Vec2 center, Vec2 half, float angleDegrees, Vec2 direction, float distance,
            const ContactFilter2D& filter, std::span<RaycastHit2D> results,
            const BoxCollider2D* ignore, const Rigidbody2D* ignoreBody);

  std::unique_ptr<b2World> _world;
  std::unique_ptr<ContactQueue> _listener;
  std::array<std::uint16_t, 16> _matrix;
  std::vector<Rigidbody2D*> _bodies;
  std::vector<ColliderSlot> _colliders;
  std::vector<std::uint32_t> _freeSlots;
  std::vector<BoxCollider2D*> _pending;
  std::vector<BoxCollider2D*> _scratch;
  std::vector<ContactEvent> _events;
  std::vector<ContactEvent> _delivering;
  std::uint64_t _stepCount = 0;
  bool _isStepping = false;
  bool _isDelivering = false;
};

}  // namespace eng
