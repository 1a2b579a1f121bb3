/*
 * Runs the physics world inside a real scene and checks motion, contact callbacks and queries
 * against distances worked out by hand. A frame goes from the scene's tick to a physics step by
 * the scaled time, then the transforms follow their bodies, and then the contact callbacks are
 * delivered. Queries need no step: they see moved, switched off and newly made colliders at once.
 * Velocities are in units per second and a frame is 1/60 second, so a speed of 6 without drag
 * means 0.1 units a frame. Most tests place unit boxes, whose edges lie 0.5 from their centre.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/ICollisionListener.h"
#include "engine/physics/ITriggerListener.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Scene.h"

using namespace eng;

namespace {

constexpr int kPlayer = 8;
constexpr int kEnemy = 9;

// Notes every contact callback it hears, with where its own object stood at that moment.
class ContactLog : public Component, public ITriggerListener, public ICollisionListener {
 public:
  // Grows together with XAtCallback, one entry in each per callback, so the same index means the
  // same event.
  std::vector<std::string> Events;
  std::vector<float> XAtCallback;
  void OnTriggerEnter2D(BoxCollider2D& other) override { Note("enter", other); }
  void OnTriggerExit2D(BoxCollider2D& other) override { Note("exit", other); }
  void OnCollisionEnter2D(BoxCollider2D& other) override { Note("hit", other); }
  void OnCollisionExit2D(BoxCollider2D& other) override { Note("part", other); }

 private:
  void Note(const char* what, BoxCollider2D& other) {
    // Written as "enter:zone", with the name of the other object and not of its own.
    Events.push_back(std::string(what) + ":" + other.GetGameObject().Name());
    XAtCallback.push_back(GetTransform().Position().x);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  Scene scene;
  // Made from `scene`, so it has to be declared after it; members are initialised in the order of
  // declaration.
  PhysicsWorld& world = PhysicsWorld::AddTo(scene);

  // A fighter-like body: floats, drag 10, rotation frozen, one solid box.
  GameObject* Fighter(const std::string& name, Vec2 at, int layer = kPlayer) {
    GameObject* o = scene.CreateObject(name);
    o->GetTransform().SetPosition({at.x, at.y, 0});
    o->SetLayer(layer);
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetLinearDrag(10);
    rb->SetFreezeRotation(true);
    o->AddComponent<BoxCollider2D>(Vec2{1, 1});
    return o;
  }
  // A collider without a rigidbody, on a static body of its own.
  GameObject* Box(const std::string& name, Vec2 at, Vec2 size = {1, 1}, int layer = 0,
                  bool trigger = false) {
    GameObject* o = scene.CreateObject(name);
    o->GetTransform().SetPosition({at.x, at.y, 0});
    o->SetLayer(layer);
    o->AddComponent<BoxCollider2D>(size, Vec2{}, trigger);
    return o;
  }
  // One tick is 1/60 second of unscaled time, so Run(60) is one second.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) scene.Tick();
  }
  // For objects known to have a rigidbody; the pointer is not checked.
  static Rigidbody2D& Rb(GameObject* o) { return *o->GetComponent<Rigidbody2D>(); }
  static BoxCollider2D& Col(GameObject* o) { return *o->GetComponent<BoxCollider2D>(); }
};

}  // namespace

TEST(Layers, NamesAndMasks) {
  // Layer names are shared by the whole program, so the test starts from the built-in ones and
  // puts them back further down.
  Layers::ResetNames();
  EXPECT_EQ(Layers::NameToLayer("Default"), 0);
  EXPECT_EQ(Layers::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(Layers::NameToLayer("Water"), 4);
  EXPECT_EQ(Layers::NameToLayer("UI"), 5);
  EXPECT_EQ(Layers::LayerToName(8), "");  // numbered only: a game names the layers it uses
  Layers::SetLayerName(8, "Player");
  EXPECT_EQ(Layers::LayerToName(8), "Player");
  EXPECT_EQ(Layers::NameToLayer("Lava"), -1);
  EXPECT_EQ(Layers::NameToLayer(""), -1);  // unnamed layers must not match an empty name
  EXPECT_EQ(Layers::LayerToName(16), "");
  Layers::SetLayerName(12, "Barrel");
  EXPECT_EQ(Layers::NameToLayer("Barrel"), 12);
  // A name that no layer has adds no bit, so "Nope" changes nothing.
  EXPECT_EQ(LayerMask::GetMask({"Player", "Barrel", "Nope"}).Bits, (1u << 8) | (1u << 12));
  Layers::ResetNames();
  EXPECT_EQ(Layers::NameToLayer("Barrel"), -1);
  EXPECT_TRUE(LayerMask::Of({8, 9}).Contains(9));
  EXPECT_FALSE(LayerMask::Of({8, 9}).Contains(4));
  // A mask has 32 bits; 40 lies outside them and is left out instead of wrapping round to another
  // layer.
  EXPECT_FALSE(LayerMask::Of({40}).Contains(40));
}

TEST_F(PhysicsTest, DragTenBringsAPushOfFortyToRestFourUnitsOn) {
  GameObject* f = Fighter("f", {0, 0});
  Rb(f).SetVelocity({40, 0});
  Run(180);
  // With linear drag the whole way is speed / drag, 40 / 10 = 4 units. 180 frames are three
  // seconds, time enough for the speed to fade to nearly nothing.
  EXPECT_NEAR(f->GetTransform().Position().x, 4.0f, 0.01f);
  EXPECT_NEAR(f->GetTransform().Position().y, 0.0f, 1e-5f);
  EXPECT_NEAR(Rb(f).Velocity().x, 0.0f, 1e-3f);
}

TEST_F(PhysicsTest, GravityPullsOnlyBodiesWithAGravityScale) {
  GameObject* floating = Fighter("floating", {0, 0});
  GameObject* falling = Fighter("falling", {5, 0});
  Rb(falling).SetGravityScale(1);
  Rb(falling).SetLinearDrag(0);
  Run(60);
  EXPECT_EQ(floating->GetTransform().Position().XY(), (Vec2{0, 0}));
  // One second of -9.81 from rest: about 4.9 units down (a little more with stepwise integration).
  EXPECT_NEAR(falling->GetTransform().Position().y, -4.9f, 0.1f);
}

TEST_F(PhysicsTest, FrozenRotationSurvivesAnOffCentreBlow) {
  for (bool frozen : {true, false}) {
    SCOPED_TRACE(frozen ? "frozen" : "free");
    // A scene of its own for each round, so the second does not meet the first one's bodies.
    Scene s;
    PhysicsWorld::AddTo(s);
    GameObject* mover = s.CreateObject("mover");
    auto* rb = mover->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetFreezeRotation(frozen);
    mover->AddComponent<BoxCollider2D>(Vec2{1, 1});
    GameObject* post = s.CreateObject("post");
    // Raised by 0.8, the post overlaps the mover's path by just 0.2 at the top, so the blow lands
    // off centre.
    post->GetTransform().SetPosition({2, 0.8f, 0});
    post->AddComponent<BoxCollider2D>(Vec2{1, 1});
    rb->SetVelocity({10, 0});
    // Spin is set as well as the blow to come; a frozen body has to ignore both.
    rb->SetAngularVelocity(90);
    for (int i = 0; i < 60; ++i) s.Tick();
    float turned = std::fabs(mover->GetTransform().Rotation());
    if (frozen)
      EXPECT_EQ(turned, 0.f);
    else
      EXPECT_GT(turned, 5.f);
  }
}

TEST_F(PhysicsTest, TimeScaleZeroFreezesBodiesAndHalfTimeHalvesTheDistance) {
  GameObject* f = Fighter("f", {0, 0});
  Rb(f).SetLinearDrag(0);
  Rb(f).SetVelocity({6, 0});
  scene.Time().SetTimeScale(0);
  Run(30);
  EXPECT_EQ(f->GetTransform().Position().x, 0.f);
  // At time scale 0 no step is run at all, rather than steps of no length.
  EXPECT_EQ(world.StepCount(), 0u);
  // Slow motion steps every frame by the scaled time, so the body moves smoothly, half as far.
  scene.Time().SetTimeScale(0.5f);
  Run(30);
  EXPECT_EQ(world.StepCount(), 30u);
  // Speed 6 at half time for 30 frames of 1/60 second: 1.5 units.
  EXPECT_NEAR(f->GetTransform().Position().x, 6.f * 0.5f * 30 / 60, 1e-3f);
  scene.Time().SetTimeScale(1);
  Run(60);
  // One step a frame whatever the scale: 30 slow ones and 60 at full speed.
  EXPECT_EQ(world.StepCount(), 90u);
}

TEST_F(PhysicsTest, MovingTheTransformByHandTeleportsTheBodyAndKeepsItsVelocity) {
  GameObject* f = Fighter("f", {0, 0});
  Rb(f).SetLinearDrag(0);
  Rb(f).SetVelocity({6, 0});
  Run(10);  // 1 unit
  // The body takes over the new place at the next step and keeps its speed of 6, so ten more
  // frames bring it from -20 to -19.
  f->GetTransform().SetPosition({-20, 3, 0.5f});
  Run(10);
  Vec3 p = f->GetTransform().Position();
  EXPECT_NEAR(p.x, -19.f, 1e-3f);
  EXPECT_NEAR(p.y, 3.f, 1e-4f);
  EXPECT_EQ(p.z, 0.5f);  // depth is the drawing order's, the simulation leaves it alone
  EXPECT_NEAR(Rb(f).Position().x, -19.f, 1e-3f);
  std::array<BoxCollider2D*, 2> found{};
  EXPECT_EQ(world.OverlapPoint({-19, 3}, {}, found), 1);
  // The collider moved with the body: nothing is left around x = 1, where it stood before the
  // jump.
  EXPECT_EQ(world.OverlapPoint({1, 0}, {}, found), 0);
}

TEST_F(PhysicsTest, KinematicMovePositionArrivesInOneStepAndStaysThere) {
  GameObject* k = scene.CreateObject("k");
  auto* rb = k->AddComponent<Rigidbody2D>();
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  k->AddComponent<BoxCollider2D>();
  rb->MovePosition({1.5f, -0.5f});
  Run(1);
  EXPECT_NEAR(k->GetTransform().Position().x, 1.5f, 1e-4f);
  EXPECT_NEAR(k->GetTransform().Position().y, -0.5f, 1e-4f);
  // More steps after the arrival would show a body that kept the speed it needed to get there.
  Run(5);
  EXPECT_NEAR(k->GetTransform().Position().x, 1.5f, 1e-4f);
  EXPECT_EQ(rb->Velocity(), (Vec2{0, 0}));
}

TEST_F(PhysicsTest, TriggerEntersOnceAfterTheStepAndExitsOnce) {
  GameObject* zone = Box("zone", {3, 0}, {1, 1}, 0, true);
  // Both sides carry a log, as each of the two objects has to hear of the other.
  auto* zoneLog = zone->AddComponent<ContactLog>();
  GameObject* f = Fighter("f", {0, 0});
  auto* log = f->AddComponent<ContactLog>();
  Rb(f).SetLinearDrag(0);
  Rb(f).SetVelocity({3, 0});
  Run(60);  // reaches the zone around x = 2 and sits inside it from x = 2.6 on
  Rb(f).SetVelocity({0, 0});
  // Half a second at rest inside the zone, in which no second enter may come.
  Run(30);
  ASSERT_EQ(log->Events, (std::vector<std::string>{"enter:zone"}));
  EXPECT_EQ(zoneLog->Events, (std::vector<std::string>{"enter:f"}));
  // The transform had already followed the body when the callback came.
  EXPECT_NEAR(log->XAtCallback[0], 2.0f, 0.06f);
  // Contact starts at x = 2, where the fighter's right edge meets the zone's left edge at 2.5. A
  // step is 3 / 60 = 0.05 units, so the first position at or past it lies within the 0.06 allowed
  // above.
  EXPECT_GT(log->XAtCallback[0], 2.0f - 1e-4f);
  Rb(f).SetVelocity({6, 0});
  // Six units on from x = 3 takes the fighter well past the zone's far side.
  Run(60);
  EXPECT_EQ(log->Events, (std::vector<std::string>{"enter:zone", "exit:zone"}));
}

TEST_F(PhysicsTest, SolidsReportCollisionsAndNotTriggers) {
  GameObject* wall = Box("wall", {3, 0});
  GameObject* f = Fighter("f", {0, 0});
  auto* log = f->AddComponent<ContactLog>();
  // Enough for 4 units of travel, so without the wall it would end at x = 4. Its edge meets the
  // wall's at x = 2.
  Rb(f).SetVelocity({40, 0});
  Run(60);
  // One hit and no "part", as the fighter stays against the wall.
  EXPECT_EQ(log->Events, (std::vector<std::string>{"hit:wall"}));
  EXPECT_LT(f->GetTransform().Position().x, 2.0f + 0.02f);  // blocked by the wall
  (void)wall;
}

namespace {
// Switches off the other party when touched; the other must then not hear of the contact.
class SwitchOffOther : public Component, public ITriggerListener {
 public:
  int Enters = 0;
  void OnTriggerEnter2D(BoxCollider2D& other) override {
    // Counted before the other object is switched off, so the sum over both sides tells how many
    // callbacks were delivered.
    ++Enters;
    other.GetGameObject().SetActive(false);
  }
};
// Destroys what touched it and builds a new collider in its place, from inside the callback.
class Rebuilder : public Component, public ITriggerListener {
 public:
  int Enters = 0;
  void OnTriggerEnter2D(BoxCollider2D& other) override {
    ++Enters;
    // The other object is destroyed first, and a new one is made during the same callback, so the
    // world's colliders change while contacts are being delivered.
    GetScene().Destroy(&other.GetGameObject());
    GameObject* o = GetScene().CreateObject("replacement");
    o->GetTransform().SetPosition(GetTransform().Position());
    o->AddComponent<BoxCollider2D>();
  }
};
}  // namespace

TEST_F(PhysicsTest, ContactIsDroppedWhenItsColliderLeavesBeforeDelivery) {
  GameObject* zone = Box("zone", {0, 0}, {1, 1}, 0, true);
  auto* a = zone->AddComponent<SwitchOffOther>();
  GameObject* f = Fighter("f", {0.2f, 0});
  auto* b = f->AddComponent<SwitchOffOther>();
  Run(2);
  // Both objects carry the switch, so the test does not depend on which side hears first: the
  // first one switches off the other, and the second callback must not come.
  EXPECT_EQ(a->Enters + b->Enters, 1);
}

TEST_F(PhysicsTest, CallbacksMayCreateAndDestroyObjects) {
  GameObject* zone = Box("zone", {0, 0}, {1, 1}, 0, true);
  auto* r = zone->AddComponent<Rebuilder>();
  GameObject* f = Fighter("f", {0.2f, 0});
  (void)f;
  Run(3);
  // The replacement overlaps the zone too, but neither has a rigidbody, and two static bodies make
  // no contact, so the count stays at 1.
  EXPECT_EQ(r->Enters, 1);
  EXPECT_EQ(scene.Find("f"), nullptr);
  std::array<BoxCollider2D*, 4> found{};
  // The replacement is solid and the zone a trigger: the default filter sees only the former.
  EXPECT_EQ(world.OverlapPoint({0, 0}, {}, found), 1);
  EXPECT_EQ(found[0]->GetGameObject().Name(), "replacement");
}

TEST_F(PhysicsTest, CollisionMatrixLetsChosenLayersPassThrough) {
  world.SetLayerCollision(kPlayer, kEnemy, false);
  // Set as player and enemy, read as enemy and player: the order of the two layers does not
  // matter.
  EXPECT_FALSE(world.GetLayerCollision(kEnemy, kPlayer));
  EXPECT_TRUE(world.GetLayerCollision(kEnemy, kEnemy));
  GameObject* enemyWall = Box("enemyWall", {3, 0}, {1, 1}, kEnemy);
  GameObject* playerWall = Box("playerWall", {3, 3}, {1, 1}, kPlayer);
  GameObject* a = Fighter("a", {0, 0}, kPlayer);
  // A lane of its own at y = 3, so each fighter meets just the wall in its own row.
  GameObject* b = Fighter("b", {0, 3}, kPlayer);
  Rb(a).SetVelocity({40, 0});
  Rb(b).SetVelocity({40, 0});
  Run(60);
  // Speed 40 with drag 10 carries it the full 4 units, past the wall at 3.
  EXPECT_NEAR(a->GetTransform().Position().x, 4.f, 0.02f);  // straight through
  EXPECT_LT(b->GetTransform().Position().x, 2.02f);         // stopped
  (void)enemyWall;
  (void)playerWall;
}

TEST_F(PhysicsTest, QueriesFilterByLayerAndTriggerFlag) {
  Layers::SetLayerName(kPlayer, "Player");  // as the game names it
  Box("player", {0, 0}, {1, 1}, kPlayer);
  Box("enemy", {2, 0}, {1, 1}, kEnemy);
  Box("enemyTrigger", {4, 0}, {1, 1}, kEnemy, true);
  Box("water", {6, 0}, {1, 1}, 4);
  // A trigger, so that the default filter would skip it, and at x = -3 it lies behind the ray's
  // start at -1.5 and outside the overlap box. Casts leave out the box that is cast.
  GameObject* caster = Box("caster", {-3, 0}, {1, 0.5f}, 0, true);

  struct Case {
    const char* Name;
    ContactFilter2D Filter;
    std::vector<std::string> Expected;  // nearest first
  };
  // One table for three kinds of query, so ray, cast and overlap have to agree on what a filter
  // means. In the last case the mask is empty but not in use, and the solids are still found.
  std::vector<Case> cases{
      {"default: solids only", {}, {"player", "enemy", "water"}},
      {"no filter", ContactFilter2D::NoFilter(), {"player", "enemy", "enemyTrigger", "water"}},
      {"enemy solids", ContactFilter2D::ForLayers(LayerMask::Of({kEnemy})), {"enemy"}},
      {"enemy with triggers",
       ContactFilter2D::ForLayers(LayerMask::Of({kEnemy}), true),
       {"enemy", "enemyTrigger"}},
      {"player or water",
       ContactFilter2D::ForLayers(LayerMask::GetMask({"Player", "Water"})),
       {"player", "water"}},
      {"mask ignored unless used",
       {LayerMask::Nothing(), false, false},
       {"player", "enemy", "water"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::array<RaycastHit2D, 8> hits{};
    int n = world.Raycast({-1.5f, 0}, {1, 0}, 20, c.Filter, hits);
    std::vector<std::string> ray;
    for (int i = 0; i < n; ++i) ray.push_back(hits[i].Collider->GetGameObject().Name());
    EXPECT_EQ(ray, c.Expected);

    n = Col(caster).Cast({1, 0}, 20, c.Filter, hits);
    std::vector<std::string> cast;
    for (int i = 0; i < n; ++i) cast.push_back(hits[i].Collider->GetGameObject().Name());
    EXPECT_EQ(cast, c.Expected);

    std::array<BoxCollider2D*, 8> over{};
    // Reaches from x = -1.1 to 7.1, over all four targets, while the caster ends at -2.5.
    n = world.OverlapBox({3, 0}, {8.2f, 1}, 0, c.Filter, over);  // 0 to 6, not the caster
    // Only the count is compared, as an overlap has no nearest first.
    EXPECT_EQ(n, static_cast<int>(c.Expected.size()));
  }
}

TEST_F(PhysicsTest, OverlapBoxIsExactNotFattened) {
  Box("target", {0, 0}, {1, 1});
  std::array<BoxCollider2D*, 4> found{};
  // Edges 0.05 apart: inside the broad phase's margin, but not touching.
  EXPECT_EQ(world.OverlapBox({1.05f, 0}, {1, 1}, 0, {}, found), 0);
  EXPECT_EQ(world.OverlapBox({0.95f, 0}, {1, 1}, 0, {}, found), 1);
  // Turned 45 degrees, a unit box reaches about 0.707 from its centre.
  EXPECT_EQ(world.OverlapBox({1.25f, 0}, {1, 1}, 45, {}, found), 0);
  // Seen along x, the corner reaches 0.707 and the target 0.5, so they meet up to a distance of
  // 1.207: 1.15 touches and the 1.25 above does not.
  EXPECT_EQ(world.OverlapBox({1.15f, 0}, {1, 1}, 45, {}, found), 1);
  EXPECT_EQ(world.OverlapPoint({0.49f, 0.49f}, {}, found), 1);
  EXPECT_EQ(world.OverlapPoint({0.51f, 0}, {}, found), 0);
}

TEST_F(PhysicsTest, CastReportsHitsInOrderCappedByTheResultSpan) {
  GameObject* caster = Box("caster", {0, 0}, {1, 1}, 0, true);
  // Its left edge, 0.8 - 0.5 = 0.3, lies inside the caster, whose right edge is at 0.5.
  Box("overlapping", {0.8f, 0}, {1, 1});
  Box("near", {3, 0}, {1, 1});
  Box("far", {6, 0}, {1, 1});
  Box("behind", {-3, 0}, {1, 1});
  Box("aside", {3, 5}, {1, 1});

  std::array<RaycastHit2D, 5> hits{};
  int n = Col(caster).Cast({1, 0}, 10, {}, hits);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(hits[0].Collider->GetGameObject().Name(), "overlapping");
  // A box that is already touched at the start counts as hit at distance 0.
  EXPECT_EQ(hits[0].Fraction, 0.f);
  EXPECT_EQ(hits[1].Collider->GetGameObject().Name(), "near");
  // Caster edge at 0.5, target edge at 2.5; Box2D stops the sweep within its slop of 0.01.
  EXPECT_NEAR(hits[1].Distance, 2.f, 0.015f);
  // The fraction is the distance over the cast's length, 2 / 10.
  EXPECT_NEAR(hits[1].Fraction, 0.2f, 0.0015f);
  EXPECT_NEAR(hits[1].Normal.x, -1.f, 1e-3f);
  EXPECT_NEAR(hits[1].Point.x, 2.5f, 0.01f);
  EXPECT_EQ(hits[2].Collider->GetGameObject().Name(), "far");
  // From the caster's edge at 0.5 to the target's edge at 5.5.
  EXPECT_NEAR(hits[2].Distance, 5.f, 0.015f);

  std::array<RaycastHit2D, 2> two{};
  n = Col(caster).Cast({1, 0}, 10, {}, two);
  // With room for two, the two nearest are kept, still in order.
  ASSERT_EQ(n, 2);
  EXPECT_EQ(two[0].Collider->GetGameObject().Name(), "overlapping");
  EXPECT_EQ(two[1].Collider->GetGameObject().Name(), "near");

  // Distance 0 is an overlap test where the box stands.
  n = Col(caster).Cast({1, 0}, 0, {}, hits);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(hits[0].Collider->GetGameObject().Name(), "overlapping");
  // Distance 0 needs no direction, so an empty one is accepted.
  n = Col(caster).Cast({}, 0, {}, hits);
  EXPECT_EQ(n, 1);
  // Too short to reach "near".
  EXPECT_EQ(Col(caster).Cast({1, 0}, 1.9f, {}, hits), 1);
  // "overlapping" is found whichever way the cast goes, as it touches at the start.
  EXPECT_EQ(Col(caster).Cast({-1, 0}, 10, {}, hits), 2);  // overlapping, behind
}

TEST_F(PhysicsTest, RaycastIsSortedAndCountsABoxHoldingTheOrigin) {
  Box("a", {0, 0});
  Box("b", {5, 0});
  // Made last but placed between the other two, so the order of the hits has to come from the
  // distance and not from creation.
  Box("c", {2.5f, 0});
  std::array<RaycastHit2D, 4> hits{};
  // The direction is 2 long but the hits are measured in world units: "c" is reported at 2, where
  // its left edge is, and not at 1.
  int n = world.Raycast({0, 0}, {2, 0}, 10, {}, hits);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(hits[0].Collider->GetGameObject().Name(), "a");
  EXPECT_EQ(hits[0].Distance, 0.f);
  EXPECT_EQ(hits[1].Collider->GetGameObject().Name(), "c");
  EXPECT_NEAR(hits[1].Distance, 2.f, 1e-3f);
  EXPECT_NEAR(hits[1].Normal.x, -1.f, 1e-3f);
  EXPECT_EQ(hits[2].Collider->GetGameObject().Name(), "b");
  EXPECT_NEAR(hits[2].Point.x, 4.5f, 1e-3f);
  // 1.9 ends just before the edge of "c", which leaves the box around the origin.
  EXPECT_EQ(world.Raycast({0, 0}, {1, 0}, 1.9f, {}, hits), 1);
  EXPECT_EQ(world.Raycast({0, 2}, {1, 0}, 10, {}, hits), 0);
}

TEST_F(PhysicsTest, SwitchedOffCollidersAreNotHit) {
  GameObject* target = Box("target", {2, 0});
  GameObject* caster = Box("caster", {0, 0}, {1, 1}, 0, true);
  std::array<RaycastHit2D, 4> hits{};
  std::array<BoxCollider2D*, 4> found{};
  ASSERT_EQ(Col(caster).Cast({1, 0}, 5, {}, hits), 1);

  target->SetActive(false);
  // No tick in between: a switched off object leaves the queries at once.
  EXPECT_EQ(Col(caster).Cast({1, 0}, 5, {}, hits), 0);
  EXPECT_EQ(world.Raycast({0, 0}, {1, 0}, 5, {}, hits), 0);
  EXPECT_EQ(world.OverlapPoint({2, 0}, {}, found), 0);
  target->SetActive(true);
  EXPECT_EQ(world.OverlapPoint({2, 0}, {}, found), 1);  // back without waiting for a step

  // Switching off the collider alone works like switching off its object.
  Col(target).SetEnabled(false);
  EXPECT_EQ(world.OverlapPoint({2, 0}, {}, found), 0);
  Col(target).SetEnabled(true);
  caster->SetActive(false);
  EXPECT_EQ(Col(caster).Cast({1, 0}, 5, {}, hits), 0);  // a switched-off box finds nothing
}

TEST_F(PhysicsTest, AttackBoxRidesOnItsFighterAndFollowsTheFacing) {
  // The attack box sits under the visual root, whose x scale is the facing.
  GameObject* f = Fighter("f", {0, 0}, kPlayer);
  GameObject* root = scene.CreateObject("Root", f);
  GameObject* box = scene.CreateObject("AttackBox", root);
  box->SetLayer(kPlayer);
  // Size 1 by 0.5 with its centre 1 to the right and 0.5 up, so it spans x 0.5 to 1.5 and reaches
  // the right fighter, whose edge is at 1.3.
  auto* attack = box->AddComponent<BoxCollider2D>(Vec2{1, 0.5f}, Vec2{1, 0.5f}, true);
  GameObject* right = Fighter("right", {1.8f, 0}, kEnemy);
  GameObject* left = Fighter("left", {-1.8f, 0}, kEnemy);
  Run(1);
  // The rigidbody is found two levels up, through the root that has none.
  EXPECT_EQ(attack->AttachedRigidbody(), &Rb(f));

  ContactFilter2D enemies = ContactFilter2D::ForLayers(LayerMask::Of({kEnemy}));
  std::array<RaycastHit2D, 5> hits{};
  ASSERT_EQ(attack->Cast({}, 0, enemies, hits), 1);
  EXPECT_EQ(hits[0].Collider->GetGameObject().Name(), "right");
  // Its own body is never a hit, whatever the filter.
  EXPECT_EQ(attack->Cast({}, 0, ContactFilter2D::NoFilter(), hits), 1);

  // Scaling x by -1 mirrors the offset too, so the box now spans -1.5 to -0.5. The cast right
  // after it sees this without a step.
  root->GetTransform().SetLocalScale({-1, 1, 1});
  ASSERT_EQ(attack->Cast({}, 0, enemies, hits), 1);
  EXPECT_EQ(hits[0].Collider->GetGameObject().Name(), "left");

  // The trigger's fixture follows too: it touches the left fighter after the next step.
  auto* leftLog = left->AddComponent<ContactLog>();
  Run(1);
  EXPECT_EQ(leftLog->Events, (std::vector<std::string>{"enter:AttackBox"}));

  // Carried along when the fighter is pushed.
  Rb(f).SetVelocity({40, 0});
  Run(60);
  // Compared with the fighter's own place, as the solid fighter on its right gets in the way of
  // the push. The offset is -1 because of the flip.
  EXPECT_NEAR(attack->WorldCenter().x, f->GetTransform().Position().x - 1.f, 1e-3f);
  (void)right;
}

TEST_F(PhysicsTest, ColliderAddedBeforeItsRigidbodyStillRidesOnIt) {
  // The collider comes before the rigidbody on purpose, so it has to change over to a body that
  // appears later.
  ObjectTemplate recipe{"enemy", [](GameObject& root) {
                          root.AddComponent<BoxCollider2D>();
                          root.AddComponent<Rigidbody2D>()->SetGravityScale(0);
                        }};
  GameObject* e = scene.Instantiate(recipe);
  Rb(e).SetVelocity({6, 0});
  Run(10);
  EXPECT_EQ(Col(e).AttachedRigidbody(), &Rb(e));
  std::array<BoxCollider2D*, 2> found{};
  // Ten frames at 6 move it by 1, so it covers 0.5 to 1.5 and has left -0.4, which it covered at
  // the start.
  EXPECT_EQ(world.OverlapPoint({1.4f, 0}, {}, found), 1);
  EXPECT_EQ(world.OverlapPoint({-0.4f, 0}, {}, found), 0);

  // Without its rigidbody the box stays where it was left, on a static body.
  Rb(e).SetEnabled(false);
  Run(10);
  EXPECT_EQ(Col(e).AttachedRigidbody(), nullptr);
  EXPECT_TRUE(Col(e).IsInWorld());
  EXPECT_EQ(world.OverlapPoint({1.4f, 0}, {}, found), 1);
}

TEST_F(PhysicsTest, SwitchingAnObjectOffAndOnBringsItBackAtRest) {
  GameObject* f = Fighter("f", {0, 0});
  Rb(f).SetVelocity({40, 0});
  Run(5);
  f->SetActive(false);
  // The body is removed while the object is off, and its speed goes with it.
  EXPECT_EQ(world.BodyCount(), 0u);
  EXPECT_EQ(Rb(f).Velocity(), (Vec2{0, 0}));
  // Moved while it has no body: the new one has to start from the transform, not from where the
  // old one was.
  f->GetTransform().SetPosition({-5, 0, 0});
  f->SetActive(true);
  Run(5);
  EXPECT_EQ(f->GetTransform().Position().XY(), (Vec2{-5, 0}));
  EXPECT_EQ(world.BodyCount(), 1u);
}

namespace {
class DestroysItself : public Component, public ITriggerListener {
 public:
  // The count lives in the test, as the component is gone once it has destroyed its object.
  int* Enters = nullptr;
  void OnTriggerEnter2D(BoxCollider2D&) override {
    // Counted before Destroy, which outside a frame releases this component at once, so no member
    // may be used after it.
    ++*Enters;
    GetScene().Destroy(&GetGameObject());
  }
};
}  // namespace

TEST_F(PhysicsTest, AListenerMayDestroyItsOwnObjectOutsideTheFrame) {
  // Outside a frame the scene releases a destroyed object at once, listeners and all.
  int enters = 0;
  GameObject* zone = Box("zone", {0, 0}, {1, 1}, 0, true);
  zone->AddComponent<DestroysItself>()->Enters = &enters;
  // A second listener on the same object, which must not be called once the first has destroyed
  // both: the count stays at 1.
  zone->AddComponent<DestroysItself>()->Enters = &enters;
  Fighter("f", {0.2f, 0});
  // Steps the world directly instead of through the scene's tick, so the callbacks come outside a
  // frame.
  world.Simulate(1.f / 60);
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(scene.Find("zone"), nullptr);
  // One more step after the zone is gone, to show that the world does not keep using its collider.
  world.Simulate(1.f / 60);
}
