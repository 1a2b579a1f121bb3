#include "engine/physics/PhysicsWorld.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/ICollisionListener.h"
#include "engine/physics/ITriggerListener.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace eng {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Below this a box would be degenerate for the narrow phase.
constexpr float kMinHalfSize = 0.0005f;
// Shape changes smaller than this are float noise from the transform round trip.
constexpr float kShapeTolerance = 1e-4f;

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

BoxCollider2D* ColliderOf(b2Fixture* f) {
  return reinterpret_cast<BoxCollider2D*>(f->GetUserData().pointer);
}

int LayerOf(const BoxCollider2D& c) {
  int layer = c.GetGameObject().Layer();
  return Layers::IsValid(layer) ? layer : 0;
}

bool Passes(const BoxCollider2D& c, const ContactFilter2D& filter) {
  return filter.IsPassing(LayerOf(c), c.IsTrigger());
}

Vec2 ClampHalf(Vec2 h) { return {std::max(h.x, kMinHalfSize), std::max(h.y, kMinHalfSize)}; }

bool Near(Vec2 a, Vec2 b) {
  return std::fabs(a.x - b.x) <= kShapeTolerance && std::fabs(a.y - b.y) <= kShapeTolerance;
}

// Overlap of the shapes themselves. b2TestOverlap counts the polygon skin (0.01 units around
// every box), which would report boxes that are a hair apart; the attack boxes need the real edge.
bool CoreOverlap(const b2Shape* a, const b2Transform& xa, const b2Shape* b, const b2Transform& xb,
                 b2Vec2* point) {
  b2DistanceInput in;
  in.proxyA.Set(a, 0);
  in.proxyB.Set(b, 0);
  in.transformA = xa;
  in.transformB = xb;
  in.useRadii = false;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput out;
  b2Distance(&out, &cache, &in);
  if (point) *point = out.pointA;
  return out.distance < 10.f * b2_epsilon;
}

template <class F>
struct QueryFn final : b2QueryCallback {
  F& Fn;
  explicit QueryFn(F& fn) : Fn(fn) {}
  bool ReportFixture(b2Fixture* fixture) override { return Fn(fixture); }
};

template <class F>
void Query(b2World& world, const b2AABB& box, F fn) {
  QueryFn<F> cb(fn);
  world.QueryAABB(&cb, box);
}

template <class F>
struct RayFn final : b2RayCastCallback {
  F& Fn;
  explicit RayFn(F& fn) : Fn(fn) {}
  float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
    return Fn(f, p, n, fraction);
  }
};

// Keeps `out[0..count)` sorted by fraction; a hit beyond a full span is dropped, and a nearer
// one pushes the farthest out.
int InsertSorted(std::span<RaycastHit2D> out, int count, const RaycastHit2D& hit) {
  int cap = static_cast<int>(out.size());
  if (cap == 0) return 0;
  if (count == cap && hit.Fraction >= out[cap - 1].Fraction) return count;
  int pos = count < cap ? count++ : cap - 1;
  while (pos > 0 && out[pos - 1].Fraction > hit.Fraction) {
    out[pos] = out[pos - 1];
    --pos;
  }
  out[pos] = hit;
  return count;
}

}  // namespace

// Box2D reports contacts from inside its step; they are only noted here and handed to the
// components once the step is over, when creating and destroying things is safe again.
struct PhysicsWorld::ContactQueue final : b2ContactListener {
  PhysicsWorld* World;
  explicit ContactQueue(PhysicsWorld* world) : World(world) {}
  void BeginContact(b2Contact* c) override {
    bool sensor = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
    World->Queue(c->GetFixtureA(), c->GetFixtureB(),
                 sensor ? ContactKind::TriggerEnter : ContactKind::CollisionEnter);
  }
  void EndContact(b2Contact* c) override {
    bool sensor = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
    World->Queue(c->GetFixtureA(), c->GetFixtureB(),
                 sensor ? ContactKind::TriggerExit : ContactKind::CollisionExit);
  }
};

PhysicsWorld::PhysicsWorld(Vec2 gravity)
    : _world(std::make_unique<b2World>(ToB2(gravity))),
      _listener(std::make_unique<ContactQueue>(this)) {
  _matrix.fill(0xFFFF);
  // Room for a wave's colliders coming on at once, so a spawn mid-fight grows nothing.
  _pending.reserve(128);
  _scratch.reserve(64);
  _world->SetContactListener(_listener.get());
  // A resting body that sleeps would not notice a trigger moved onto it by code.
  _world->SetAllowSleeping(false);
  _events.reserve(64);
  _delivering.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
  // Normally every component has left already (the scene switches everything off first); make
  // sure none keeps a pointer into the world that is going away.
  for (Rigidbody2D* rb : _bodies) {
    rb->_body = nullptr;
    rb->_world = nullptr;
  }
  for (ColliderSlot& s : _colliders)
    if (BoxCollider2D* c = s.Collider) {
      c->_world = nullptr;
      c->_fixture = nullptr;
      c->_staticBody = nullptr;
      c->_attached = nullptr;
      c->_isPending = false;
    }
}

PhysicsWorld& PhysicsWorld::AddTo(Scene& scene, Vec2 gravity) {
  return scene.AddSystem(std::make_unique<PhysicsWorld>(gravity), {FramePhase::Physics});
}

Vec2 PhysicsWorld::Gravity() const { return FromB2(_world->GetGravity()); }
void PhysicsWorld::SetGravity(Vec2 gravity) { _world->SetGravity(ToB2(gravity)); }

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  if (!Layers::IsValid(a) || !Layers::IsValid(b)) return;
  auto set = [&](int row, int col) {
    if (collide)
      _matrix[row] |= static_cast<std::uint16_t>(1u << col);
    else
      _matrix[row] &= static_cast<std::uint16_t>(~(1u << col));
  };
  set(a, b);
  set(b, a);
  for (ColliderSlot& s : _colliders)
    if (s.Collider && s.Collider->_fixture) Refilter(*s.Collider);
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const {
  if (!Layers::IsValid(a) || !Layers::IsValid(b)) return false;
  return (_matrix[a] >> b) & 1u;
}

std::uint16_t PhysicsWorld::MaskOf(int layer) const { return _matrix[layer]; }

void PhysicsWorld::Refilter(BoxCollider2D& c) {
  int layer = LayerOf(c);
  b2Filter f;
  f.categoryBits = static_cast<std::uint16_t>(1u << layer);
  f.maskBits = MaskOf(layer);
  c._fixture->SetFilterData(f);
  c._shapeLayer = layer;
}

// ---- Bodies and colliders coming and going -------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody2D& rb) {
  if (rb._world) return;
  rb._world = this;
  rb._index = static_cast<std::uint32_t>(_bodies.size());
  _bodies.push_back(&rb);

  const Transform& t = rb.GetTransform();
  Vec2 p = t.Position().XY();
  float r = t.Rotation();
  b2BodyDef def;
  def.type = rb._type == RigidbodyType2D::Kinematic ? b2_kinematicBody : b2_dynamicBody;
  def.position = ToB2(p);
  def.angle = r * kDegToRad;
  def.linearVelocity = ToB2(rb._velocity);
  def.angularVelocity = rb._angularVelocity * kDegToRad;
  def.linearDamping = rb._linearDrag;
  def.gravityScale = rb._gravityScale;
  def.fixedRotation = rb._freezeRotation;
  def.allowSleep = false;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
  rb._body = _world->CreateBody(&def);
  rb._syncedPosition = p;
  rb._syncedRotation = r;
  rb._lastBodyPosition = p;
  rb._lastBodyAngle = def.angle;

  // Colliders already in the world below this object now ride on it instead.
  _scratch.clear();
  rb.GetGameObject().GetComponentsInChildren<BoxCollider2D>(_scratch);
  for (BoxCollider2D* c : _scratch)
    if (c->_world == this && !c->_isPending && FindRigidbody(*c) != c->_attached) MarkPending(*c);
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
  if (rb._world != this) return;
  // Its fixtures die with the body; their colliders look for another body at the next sync.
  for (ColliderSlot& s : _colliders) {
    BoxCollider2D* c = s.Collider;
    if (!c || c->_attached != &rb) continue;
    c->_fixture = nullptr;
    c->_attached = nullptr;
    if (!c->_isPending) {
      c->_isPending = true;
      _pending.push_back(c);
    }
  }
  _world->DestroyBody(rb._body);
  rb._body = nullptr;
  Rigidbody2D* last = _bodies.back();
  _bodies[rb._index] = last;
  last->_index = rb._index;
  _bodies.pop_back();
  rb._world = nullptr;
}

void PhysicsWorld::AddCollider(BoxCollider2D& c) {
  if (c._world) return;
  std::uint32_t slot;
  if (!_freeSlots.empty()) {
    slot = _freeSlots.back();
    _freeSlots.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(_colliders.size());
    _colliders.emplace_back();
    // Every slot may come free or wait for a sync at once (a wave switched off together):
    // room for all of them is made now, while a slot is being made anyway.
    if (_freeSlots.capacity() < _colliders.capacity()) _freeSlots.reserve(_colliders.capacity());
    if (_pending.capacity() < _colliders.capacity()) _pending.reserve(_colliders.capacity());
  }
  _colliders[slot].Collider = &c;
  c._slot = slot;
  c._world = this;
  MarkPending(c);
}

void PhysicsWorld::RemoveCollider(BoxCollider2D& c) {
  if (c._world != this) return;
  Detach(c);
  if (c._isPending) {
    std::erase(_pending, &c);
    c._isPending = false;
  }
  ColliderSlot& s = _colliders[c._slot];
  s.Collider = nullptr;
  ++s.Generation;  // contacts noted for it are stale now
  _freeSlots.push_back(c._slot);
  c._world = nullptr;
}

void PhysicsWorld::RefreshTrigger(BoxCollider2D& c) {
  if (!c._fixture) return;
  c._fixture->SetSensor(c._isTrigger);
  c._fixture->SetDensity(c._isTrigger ? 0.f : 1.f);
  c._fixture->GetBody()->ResetMassData();
}

void PhysicsWorld::MarkPending(BoxCollider2D& c) {
  Detach(c);
  if (c._isPending) return;
  c._isPending = true;
  _pending.push_back(&c);
}

void PhysicsWorld::Detach(BoxCollider2D& c) {
  if (c._staticBody) {
    _world->DestroyBody(c._staticBody);
  } else if (c._fixture && c._attached && c._attached->_body) {
    c._attached->_body->DestroyFixture(c._fixture);
  }
  c._staticBody = nullptr;
  c._fixture = nullptr;
  c._attached = nullptr;
}

Rigidbody2D* PhysicsWorld::FindRigidbody(const BoxCollider2D& c) {
  for (const GameObject* o = &c.GetGameObject(); o; o = o->Parent())
    if (Rigidbody2D* rb = o->GetComponent<Rigidbody2D>())
      if (rb->_body) return rb;
  return nullptr;
}

void PhysicsWorld::Attach(BoxCollider2D& c) {
  Vec2 center, half;
  float angleDeg;
  c.WorldBox(center, half, angleDeg);
  half = ClampHalf(half);
  float angle = angleDeg * kDegToRad;

  b2PolygonShape shape;
  b2Body* body;
  Rigidbody2D* rb = FindRigidbody(c);
  if (rb) {
    // In the frame of the rigidbody's transform, which its body matches from the next sync on.
    const Transform& t = rb->GetTransform();
    float bodyAngle = t.Rotation() * kDegToRad;
    b2Transform xf(ToB2(t.Position().XY()), b2Rot(bodyAngle));
    b2Vec2 local = b2MulT(xf, ToB2(center));
    shape.SetAsBox(half.x, half.y, local, angle - bodyAngle);
    body = rb->_body;
    c._shapeCenter = FromB2(local);
    c._shapeAngle = angle - bodyAngle;
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(center);
    def.angle = angle;
    body = _world->CreateBody(&def);
    shape.SetAsBox(half.x, half.y);
    c._staticBody = body;
    c._shapeCenter = {};
    c._shapeAngle = 0;
  }
  c._shapeHalf = half;

  int layer = LayerOf(c);
  b2FixtureDef def;
  def.shape = &shape;
  def.isSensor = c._isTrigger;
  def.density = c._isTrigger ? 0.f : 1.f;
  def.filter.categoryBits = static_cast<std::uint16_t>(1u << layer);
  def.filter.maskBits = MaskOf(layer);
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
  c._fixture = body->CreateFixture(&def);
  c._attached = rb;
  c._shapeLayer = layer;
}

// ---- Syncing with the transforms -----------------------------------------------------------

void PhysicsWorld::SyncPending() {
  if (_pending.empty()) return;
  for (BoxCollider2D* c : _pending) {
    c->_isPending = false;
    Attach(*c);
  }
  _pending.clear();
}

void PhysicsWorld::SyncBodies() {
  for (Rigidbody2D* rb : _bodies) {
    const Transform& t = rb->GetTransform();
    Vec2 p = t.Position().XY();
    float r = t.Rotation();
    if (p == rb->_syncedPosition && r == rb->_syncedRotation) continue;
    // Moved by code since the last write-back: the body follows and keeps its velocity.
    rb->_body->SetTransform(ToB2(p), r * kDegToRad);
    rb->_syncedPosition = p;
    rb->_syncedRotation = r;
    rb->_lastBodyPosition = FromB2(rb->_body->GetPosition());
    rb->_lastBodyAngle = rb->_body->GetAngle();
  }
}

void PhysicsWorld::SyncShapes() {
  for (ColliderSlot& s : _colliders) {
    BoxCollider2D* c = s.Collider;
    if (!c || !c->_fixture) continue;
    if (LayerOf(*c) != c->_shapeLayer) Refilter(*c);

    Vec2 center, half;
    float angleDeg;
    c->WorldBox(center, half, angleDeg);
    half = ClampHalf(half);
    float angle = angleDeg * kDegToRad;
    auto* poly = static_cast<b2PolygonShape*>(c->_fixture->GetShape());
    bool resized = !Near(half, c->_shapeHalf);

    if (c->_staticBody) {
      b2Body* body = c->_staticBody;
      bool moved = !Near(center, FromB2(body->GetPosition())) ||
                   std::fabs(angle - body->GetAngle()) > kShapeTolerance;
      if (resized) {
        poly->SetAsBox(half.x, half.y);
        c->_shapeHalf = half;
      }
      if (moved || resized) body->SetTransform(ToB2(center), angle);
      continue;
    }

    // Riding on a body: the box moves in the body's frame when a child object (an attack box
    // under a flipped visual root, say) moves or turns.
    b2Body* body = c->_attached->_body;
    Vec2 local = FromB2(body->GetLocalPoint(ToB2(center)));
    float localAngle = angle - body->GetAngle();
    if (!resized && Near(local, c->_shapeCenter) &&
        std::fabs(localAngle - c->_shapeAngle) <= kShapeTolerance)
      continue;
    poly->SetAsBox(half.x, half.y, ToB2(local), localAngle);
    c->_shapeHalf = half;
    c->_shapeCenter = local;
    c->_shapeAngle = localAngle;
    if (!c->_isTrigger) body->ResetMassData();
    // Refreshes the broad-phase box right away so queries before the next step see the change.
    body->SetTransform(body->GetPosition(), body->GetAngle());
  }
}

void PhysicsWorld::SyncTransforms() {
  SyncBodies();
  SyncPending();
  SyncShapes();
}

// ---- Stepping --------------------------------------------------------------------------------

void PhysicsWorld::Step(Scene& scene, FramePhase phase) {
  if (phase != FramePhase::Physics) return;
  SyncTransforms();
  // The scene already advances on a fixed tick; one step of the scaled frame time keeps slow
  // motion smooth (a 0.1 time scale moves bodies a tenth as far each frame instead of stepping
  // once every ten frames) and freezes at time scale 0.
  float dt = scene.Time().DeltaTime();
  if (dt <= 0) return;
  Advance(dt);
  WriteBack();
  Deliver();
}

void PhysicsWorld::Simulate(float seconds) {
  SyncTransforms();
  if (seconds > 0) Advance(seconds);
  WriteBack();
  Deliver();
}

void PhysicsWorld::Advance(float seconds) {
  for (Rigidbody2D* rb : _bodies) {
    if (!rb->_hasMoveTarget) continue;
    rb->_velocity = FromB2(rb->_body->GetLinearVelocity());
    Vec2 from = FromB2(rb->_body->GetPosition());
    rb->_body->SetLinearVelocity(ToB2((rb->_moveTarget - from) / seconds));
  }
  _isStepping = true;
  _world->Step(seconds, kVelocityIterations, kPositionIterations);
  _isStepping = false;
  ++_stepCount;
  for (Rigidbody2D* rb : _bodies) {
    if (!rb->_hasMoveTarget) continue;
    rb->_hasMoveTarget = false;
    rb->_body->SetLinearVelocity(ToB2(rb->_velocity));
  }
}

void PhysicsWorld::WriteBack() {
  for (Rigidbody2D* rb : _bodies) {
    Vec2 p = FromB2(rb->_body->GetPosition());
    float a = rb->_body->GetAngle();
    if (p == rb->_lastBodyPosition && a == rb->_lastBodyAngle) continue;
    Transform& t = rb->GetTransform();
    // Depth (z) belongs to the drawing order, not to the simulation.
    t.SetPosition({p.x, p.y, t.Position().z});
    if (!rb->_freezeRotation && a != rb->_lastBodyAngle) t.SetRotation(a * kRadToDeg);
    rb->_lastBodyPosition = p;
    rb->_lastBodyAngle = a;
    rb->_syncedPosition = t.Position().XY();
    rb->_syncedRotation = t.Rotation();
  }
}

// ---- Contacts --------------------------------------------------------------------------------

void PhysicsWorld::Queue(b2Fixture* a, b2Fixture* b, ContactKind kind) {
  // Fixtures destroyed outside the step (an object switched off) end their contacts silently:
  // a contact whose collider left the world is not reported.
  if (!_isStepping) return;
  BoxCollider2D* ca = ColliderOf(a);
  BoxCollider2D* cb = ColliderOf(b);
  if (!ca || !cb) return;
  _events.push_back({ca->_slot, _colliders[ca->_slot].Generation, cb->_slot,
                     _colliders[cb->_slot].Generation, kind});
}

BoxCollider2D* PhysicsWorld::Resolve(std::uint32_t slot, std::uint32_t generation) const {
  if (slot >= _colliders.size()) return nullptr;
  const ColliderSlot& s = _colliders[slot];
  return s.Generation == generation ? s.Collider : nullptr;
}

void PhysicsWorld::Deliver() {
  if (_events.empty() || _isDelivering) return;
  _isDelivering = true;
  _delivering.swap(_events);
  for (const ContactEvent& e : _delivering) {
    // Each side hears about the other; a listener may switch either off on the way, which drops
    // what is left of the contact.
    for (int side = 0; side < 2; ++side) {
      BoxCollider2D* self =
          side == 0 ? Resolve(e.SlotA, e.GenerationA) : Resolve(e.SlotB, e.GenerationB);
      BoxCollider2D* other =
          side == 0 ? Resolve(e.SlotB, e.GenerationB) : Resolve(e.SlotA, e.GenerationA);
      if (!self || !other) break;
      GameObject* receivers[2] = {&self->GetGameObject(), nullptr};
      if (self->_attached && &self->_attached->GetGameObject() != receivers[0])
        receivers[1] = &self->_attached->GetGameObject();
      for (GameObject* obj : receivers) {
        if (!obj) continue;
        const auto& comps = obj->Components();
        for (std::size_t i = 0;; ++i) {
          // Checked before touching the object again: a callback may have released it.
          if (!Resolve(e.SlotA, e.GenerationA) || !Resolve(e.SlotB, e.GenerationB)) break;
          if (i >= comps.size()) break;
          Component* comp = comps[i].get();
          if (!comp->IsActiveAndEnabled()) continue;
          switch (e.Kind) {
            case ContactKind::TriggerEnter:
              if (auto* l = dynamic_cast<ITriggerListener*>(comp)) l->OnTriggerEnter2D(*other);
              break;
            case ContactKind::TriggerExit:
              if (auto* l = dynamic_cast<ITriggerListener*>(comp)) l->OnTriggerExit2D(*other);
              break;
            case ContactKind::CollisionEnter:
              if (auto* l = dynamic_cast<ICollisionListener*>(comp)) l->OnCollisionEnter2D(*other);
              break;
            case ContactKind::CollisionExit:
              if (auto* l = dynamic_cast<ICollisionListener*>(comp)) l->OnCollisionExit2D(*other);
              break;
          }
        }
      }
    }
  }
  _delivering.clear();
  _isDelivering = false;
}

// ---- Queries ---------------------------------------------------------------------------------

int PhysicsWorld::OverlapBox(Vec2 center, Vec2 size, float angleDegrees,
                             const ContactFilter2D& filter, std::span<BoxCollider2D*> results) {
  SyncPending();
  if (results.empty()) return 0;
  Vec2 half = ClampHalf({std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f});
  b2PolygonShape box;
  box.SetAsBox(half.x, half.y);
  b2Transform xf(ToB2(center), b2Rot(angleDegrees * kDegToRad));
  b2AABB aabb;
  box.ComputeAABB(&aabb, xf, 0);
  int count = 0;
  int cap = static_cast<int>(results.size());
  Query(*_world, aabb, [&](b2Fixture* f) {
    BoxCollider2D* c = ColliderOf(f);
    if (!Passes(*c, filter)) return true;
    if (!CoreOverlap(&box, xf, f->GetShape(), f->GetBody()->GetTransform(), nullptr)) return true;
    results[count++] = c;
    return count < cap;
  });
  return count;
}

int PhysicsWorld::OverlapPoint(Vec2 point, const ContactFilter2D& filter,
                               std::span<BoxCollider2D*> results) {
  SyncPending();
  if (results.empty()) return 0;
  b2AABB aabb;
  aabb.lowerBound = ToB2(point - Vec2{1e-4f, 1e-4f});
  aabb.upperBound = ToB2(point + Vec2{1e-4f, 1e-4f});
  int count = 0;
  int cap = static_cast<int>(results.size());
  Query(*_world, aabb, [&](b2Fixture* f) {
    BoxCollider2D* c = ColliderOf(f);
    if (!Passes(*c, filter) || !f->TestPoint(ToB2(point))) return true;
    results[count++] = c;
    return count < cap;
  });
  return count;
}

int PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance,
                          const ContactFilter2D& filter, std::span<RaycastHit2D> results) {
  SyncPending();
  Vec2 d = direction.Normalized();
  if (results.empty() || d == Vec2{} || distance < 0) return 0;
  int count = 0;
  // Box2D's ray ignores a box that holds its origin; such a box is hit where the ray starts.
  b2AABB aabb;
  aabb.lowerBound = ToB2(origin - Vec2{1e-4f, 1e-4f});
  aabb.upperBound = ToB2(origin + Vec2{1e-4f, 1e-4f});
  Query(*_world, aabb, [&](b2Fixture* f) {
    BoxCollider2D* c = ColliderOf(f);
    if (Passes(*c, filter) && f->TestPoint(ToB2(origin)))
      count = InsertSorted(results, count, {c, origin, -d, 0.f, 0.f});
    return true;
  });
  if (distance > 0) {
    auto fn = [&](b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) {
      BoxCollider2D* c = ColliderOf(f);
      if (!Passes(*c, filter)) return -1.f;
      count =
          InsertSorted(results, count, {c, FromB2(p), FromB2(n), fraction, fraction * distance});
      return 1.f;
    };
    RayFn<decltype(fn)> cb(fn);
    _world->RayCast(&cb, ToB2(origin), ToB2(origin + d * distance));
  }
  return count;
}

int PhysicsWorld::BoxCast(Vec2 center, Vec2 size, float angleDegrees, Vec2 direction,
                          float distance, const ContactFilter2D& filter,
                          std::span<RaycastHit2D> results) {
  SyncPending();
  return Sweep(center, ClampHalf({std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f}),
               angleDegrees, direction, distance, filter, results, nullptr, nullptr);
}

int PhysicsWorld::Cast(const BoxCollider2D& collider, Vec2 direction, float distance,
                       const ContactFilter2D& filter, std::span<RaycastHit2D> results) {
  SyncPending();
  if (collider._world != this || !collider.IsActiveAndEnabled()) return 0;
  Vec2 center, half;
  float angle;
  collider.WorldBox(center, half, angle);
  return Sweep(center, ClampHalf(half), angle, direction, distance, filter, results, &collider,
               FindRigidbody(collider));
}

int PhysicsWorld::Sweep(Vec2 center, Vec2 half, float angleDegrees, Vec2 direction, float distance,
                        const ContactFilter2D& filter, std::span<RaycastHit2D> results,
                        const BoxCollider2D* ignore, const Rigidbody2D* ignoreBody) {
  if (results.empty()) return 0;
  Vec2 d = direction.Normalized();
  if (d == Vec2{} || distance < 0) distance = 0;
  b2PolygonShape box;
  box.SetAsBox(half.x, half.y);
  b2Transform xf(ToB2(center), b2Rot(angleDegrees * kDegToRad));
  b2Vec2 travel = ToB2(d * distance);
  b2AABB start;
  box.ComputeAABB(&start, xf, 0);
  b2AABB swept;
  swept.lowerBound = b2Min(start.lowerBound, start.lowerBound + travel);
  swept.upperBound = b2Max(start.upperBound, start.upperBound + travel);

  int count = 0;
  Query(*_world, swept, [&](b2Fixture* f) {
    BoxCollider2D* c = ColliderOf(f);
    if (c == ignore || (ignoreBody && c->_attached == ignoreBody) || !Passes(*c, filter))
      return true;
    const b2Transform& fx = f->GetBody()->GetTransform();
    b2Vec2 point;
    // b2ShapeCast gives up on shapes that overlap at the start; those are what a cast of
    // distance 0 is for, so they count as hits before anything met on the way.
    if (CoreOverlap(&box, xf, f->GetShape(), fx, &point)) {
      Vec2 normal = -d;
      if (normal == Vec2{}) normal = (center - FromB2(f->GetAABB(0).GetCenter())).Normalized();
      count = InsertSorted(results, count, {c, FromB2(point), normal, 0.f, 0.f});
      return true;
    }
    if (distance <= 0) return true;
    b2ShapeCastInput in;
    in.proxyA.Set(f->GetShape(), 0);
    in.proxyB.Set(&box, 0);
    in.transformA = fx;
    in.transformB = xf;
    in.translationB = travel;
    b2ShapeCastOutput out;
    if (b2ShapeCast(&out, &in) && out.lambda <= 1.f)
      count = InsertSorted(
          results, count,
          {c, FromB2(out.point), FromB2(out.normal), out.lambda, out.lambda * distance});
    return true;
  });
  return count;
}

}  // namespace eng
