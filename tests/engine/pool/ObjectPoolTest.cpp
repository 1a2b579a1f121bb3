/*
 * Exercises object pooling through a real scene. A template builds an instance when no free one
 * exists; Despawn switches it off and keeps it, and a later Spawn from that template moves it and
 * switches it on again. The test components count their hook calls and record their position,
 * which lets the tests tell reuse from a rebuild. GoogleTest makes a new fixture for each test, so
 * no instances carry over between them.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/Scene.h"

using namespace eng;

namespace {

// Resets itself whenever it is switched on, the way pooled game objects do, and remembers where
// it stood when that happened.
class Resettable : public Component {
 public:
  // Across reuse Created stays at 1 while Enabled rises with each spawn, so the pair tells a
  // recycled object from a new one.
  int Created = 0, Enabled = 0, Disabled = 0;
  int Hp = 0;
  Vec3 EnabledAt{};
  void OnCreated() override { ++Created; }
  void OnEnabled() override {
    ++Enabled;
    Hp = 100;
    EnabledAt = GetTransform().Position();
  }
  void OnDisabled() override { ++Disabled; }
};

class Counter : public Component {
 public:
  // No hook resets this, so a value that survives a despawn proves the child itself was kept.
  int Value = 0;
};

class PoolTest : public ::testing::Test {
 protected:
  // Must stay declared before pool, whose initialiser already creates an object in it.
  Scene scene;
  ObjectPool* pool = scene.CreateObject("ObjPool")->AddComponent<ObjectPool>();
  // Runs once per instance built, not once per spawn, so a reused enemy still has a single aura.
  ObjectTemplate enemy{"Enemy", [](GameObject& root) {
                         root.AddComponent<Resettable>();
                         AddAura(root);
                       }};
  ObjectTemplate coin{"Coin", [](GameObject& root) { root.AddComponent<Resettable>(); }};

  static void AddAura(GameObject& root) {
    GameObject* aura = root.GetScene().CreateObject("Aura", &root);
    aura->AddComponent<Counter>();
  }
  // Dereferences without a null check, so pass only objects whose template adds a Resettable.
  static Resettable& R(GameObject* o) { return *o->GetComponent<Resettable>(); }
};

}  // namespace

TEST_F(PoolTest, SpawnReusesAReturnedInstanceAndPlacesItBeforeItsHooksRun) {
  GameObject* holder = scene.CreateObject("Holder");
  GameObject* a = pool->Spawn(enemy, {1, 2, 0.02f});
  EXPECT_TRUE(a->IsActiveInHierarchy());
  EXPECT_EQ(a->Parent(), nullptr);
  EXPECT_EQ(R(a).EnabledAt, (Vec3{1, 2, 0.02f}));
  // Any value other than 100 will do: the later check then passes only if the enable hook ran
  // again.
  R(a).Hp = 3;
  ASSERT_TRUE(pool->Despawn(a));
  EXPECT_FALSE(a->IsActiveSelf());
  EXPECT_EQ(pool->FreeCount(enemy), 1u);

  GameObject* b = pool->Spawn(enemy, {-4, 0, 0}, holder);
  EXPECT_EQ(b, a);
  EXPECT_EQ(b->Parent(), holder);
  EXPECT_EQ(b->GetTransform().Position(), (Vec3{-4, 0, 0}));
  // The hook saw the new place, not {1, 2, 0.02}, so the move comes before the activation.
  EXPECT_EQ(R(b).EnabledAt, (Vec3{-4, 0, 0}));
  EXPECT_EQ(R(b).Hp, 100);  // reset by its own enable hook
  EXPECT_EQ(R(b).Created, 1);
  // Two spawns and one return give 2 enables and 1 disable.
  EXPECT_EQ(R(b).Enabled, 2);
  EXPECT_EQ(R(b).Disabled, 1);
  EXPECT_EQ(pool->InstanceCount(enemy), 1u);

  // Templates do not share instances.
  GameObject* c = pool->Spawn(coin, {});
  EXPECT_NE(c, a);
  EXPECT_EQ(pool->InstanceCount(coin), 1u);
}

TEST_F(PoolTest, ReturningTwiceNeverHandsTheSameInstanceOutTwice) {
  GameObject* a = pool->Spawn(enemy, {});
  EXPECT_TRUE(pool->Despawn(a));
  // If the second return were accepted, the free list would hold the object twice and x and y
  // below would be the same pointer.
  EXPECT_FALSE(pool->Despawn(a));
  EXPECT_EQ(pool->FreeCount(enemy), 1u);
  EXPECT_EQ(R(a).Disabled, 1);
  GameObject* x = pool->Spawn(enemy, {});
  GameObject* y = pool->Spawn(enemy, {});
  EXPECT_NE(x, y);
  EXPECT_EQ(pool->SpawnedCount(), 2u);

  // Objects that are not this pool's are turned away.
  ObjectPool* other = scene.CreateObject("EffectPool")->AddComponent<ObjectPool>();
  // Built from the same template as the pool's own enemies, so a refusal must rest on which pool
  // made the object.
  GameObject* foreign = other->Spawn(enemy, {});
  GameObject* plain = scene.CreateObject("plain");
  EXPECT_FALSE(pool->Despawn(foreign));
  EXPECT_FALSE(pool->Despawn(plain));
  EXPECT_FALSE(pool->Despawn(nullptr));
  EXPECT_TRUE(foreign->IsActiveSelf());
  EXPECT_TRUE(plain->IsActiveSelf());
  EXPECT_FALSE(pool->IsSpawned(foreign));
  EXPECT_TRUE(other->IsSpawned(foreign));
}

TEST_F(PoolTest, DespawnAllReturnsEverythingForReuse) {
  std::set<GameObject*> first;
  for (int i = 0; i < 3; ++i) first.insert(pool->Spawn(enemy, {}));
  first.insert(pool->Spawn(coin, {}));
  pool->DespawnAll();
  EXPECT_EQ(pool->SpawnedCount(), 0u);
  for (GameObject* o : first) {
    EXPECT_FALSE(o->IsActiveSelf());
    EXPECT_FALSE(pool->IsSpawned(o));
  }
  std::set<GameObject*> second;
  for (int i = 0; i < 3; ++i) second.insert(pool->Spawn(enemy, {}));
  second.insert(pool->Spawn(coin, {}));
  // Sets of pointers compare without regard to the order in which instances come back.
  EXPECT_EQ(first, second);
  EXPECT_EQ(pool->InstanceCount(enemy), 3u);
}

TEST_F(PoolTest, AReferenceDiesWithItsSpawnEvenWhenTheObjectComesBack) {
  GameObject* a = pool->Spawn(enemy, {});
  PooledRef hit = pool->RefOf(a);
  EXPECT_EQ(hit.Get(), a);
  pool->Despawn(a);
  EXPECT_EQ(hit.Get(), nullptr);
  EXPECT_FALSE(pool->RefOf(a).IsAlive());  // a free instance has no live reference

  GameObject* again = pool->Spawn(enemy, {});
  ASSERT_EQ(again, a);
  // The pointer is the same as before, so the reference must track the individual spawn and not
  // just the address.
  EXPECT_EQ(hit.Get(), nullptr);  // the enemy that was hit is gone, whatever came back
  PooledRef now = pool->RefOf(again);
  EXPECT_EQ(now.Get(), again);
  EXPECT_NE(now, hit);
  EXPECT_EQ(PooledRef{}.Get(), nullptr);
}

TEST_F(PoolTest, DestroyedInstancesAreForgottenAndReplaced) {
  GameObject* a = pool->Spawn(enemy, {});
  PooledRef ref = pool->RefOf(a);
  GameObject* b = pool->Spawn(enemy, {});
  pool->Despawn(b);
  scene.Destroy(a);
  EXPECT_EQ(ref.Get(), nullptr);
  // Of the two enemies built, a is gone and b is free, which leaves 1 instance and 0 spawned.
  EXPECT_EQ(pool->InstanceCount(enemy), 1u);
  EXPECT_EQ(pool->SpawnedCount(), 0u);

  // A free instance destroyed with its parent in the middle of a frame is not handed out.
  GameObject* holder = scene.CreateObject("holder");
  GameObject* c = pool->Spawn(enemy, {}, holder);
  ASSERT_EQ(c, b);
  pool->Despawn(c);
  GameObject* d = pool->Spawn(enemy, {}, holder);
  EXPECT_EQ(d, b);
  // The instance is attached to holder at this point and goes with it, so the next spawn has to
  // build a new one and the count stays at 1.
  scene.Destroy(holder);
  GameObject* e = pool->Spawn(enemy, {});
  EXPECT_NE(e, nullptr);
  EXPECT_FALSE(e->IsDestroyed());
  EXPECT_EQ(pool->InstanceCount(enemy), 1u);
}

TEST_F(PoolTest, ReturnedInstancesOutliveWhatTheyWereAttachedTo) {
  GameObject* fighter = scene.CreateObject("fighter");
  GameObject* fx = pool->Spawn(coin, {}, fighter);
  pool->Despawn(fx);
  // Despawn moves the instance under the pool's own object, out of reach of the fighter's
  // destruction.
  EXPECT_EQ(fx->Parent(), &pool->GetGameObject());
  scene.Destroy(fighter);
  EXPECT_EQ(pool->Spawn(coin, {}), fx);
}

TEST_F(PoolTest, ChildrenKeepTheirStateBetweenUses) {
  GameObject* a = pool->Spawn(enemy, {});
  GameObject* aura = a->Find("Aura");
  ASSERT_NE(aura, nullptr);
  aura->GetComponent<Counter>()->Value = 7;
  aura->SetActive(false);
  pool->Despawn(a);
  GameObject* b = pool->Spawn(enemy, {});
  ASSERT_EQ(b, a);
  EXPECT_EQ(b->Children().size(), 1u);  // not built a second time
  EXPECT_EQ(b->Find("Aura"), aura);
  EXPECT_FALSE(aura->IsActiveSelf());
  EXPECT_EQ(aura->GetComponent<Counter>()->Value, 7);
}

TEST_F(PoolTest, PrewarmBuildsSwitchedOffInstancesWithoutRunningHooks) {
  pool->Prewarm(enemy, 3);
  EXPECT_EQ(pool->InstanceCount(enemy), 3u);
  EXPECT_EQ(pool->FreeCount(enemy), 3u);
  EXPECT_EQ(pool->SpawnedCount(), 0u);
  // The number is a target total, not an amount to add: 3 already exist, so asking for 2 builds
  // nothing.
  pool->Prewarm(enemy, 2);
  EXPECT_EQ(pool->InstanceCount(enemy), 3u);
  std::set<GameObject*> out;
  for (int i = 0; i < 3; ++i) {
    GameObject* o = pool->Spawn(enemy, {});
    EXPECT_EQ(R(o).Created, 1);
    // Had prewarming enabled the object, this first spawn would make it 2.
    EXPECT_EQ(R(o).Enabled, 1);
    out.insert(o);
  }
  EXPECT_EQ(out.size(), 3u);
  EXPECT_EQ(pool->InstanceCount(enemy), 3u);
}

namespace {
// Returns its own object from inside its disable hook, as a careless component might.
class ReturnsItself : public Component {
 public:
  ObjectPool* Pool = nullptr;
  // Starts true, so reading false later proves that the hook ran and was refused.
  bool Answer = true;
  void OnDisabled() override { Answer = Pool->Despawn(&GetGameObject()); }
};
}  // namespace

TEST_F(PoolTest, ReturningFromInsideTheDisableHookIsRefused) {
  ObjectTemplate careless{
      "careless", [this](GameObject& root) { root.AddComponent<ReturnsItself>()->Pool = pool; }};
  GameObject* a = pool->Spawn(careless, {});
  // Switching the object off runs the hook, which calls Despawn on the same object before this
  // call has finished. Only the outer call may succeed, or the object would be stored as free
  // twice.
  EXPECT_TRUE(pool->Despawn(a));
  EXPECT_FALSE(a->GetComponent<ReturnsItself>()->Answer);
  EXPECT_EQ(pool->FreeCount(careless), 1u);
}

TEST_F(PoolTest, SpawnedBodiesStartWhereTheyWerePlaced) {
  PhysicsWorld& world = PhysicsWorld::AddTo(scene);
  ObjectTemplate body{"body", [](GameObject& root) {
                        // Without gravity the Tick below cannot pull the body off the exact
                        // position that is compared at the end.
                        root.AddComponent<Rigidbody2D>()->SetGravityScale(0);
                        root.AddComponent<BoxCollider2D>();
                      }};
  GameObject* a = pool->Spawn(body, {5, 0, 0});
  // Room for two hits, so a collider registered twice would show up as a count of 2.
  std::array<BoxCollider2D*, 2> found{};
  EXPECT_EQ(world.OverlapPoint({5, 0}, {}, found), 1);
  pool->Despawn(a);
  EXPECT_EQ(world.OverlapPoint({5, 0}, {}, found), 0);
  // No Tick has run since the return, so the body must leave the world as part of Despawn itself.
  EXPECT_EQ(world.BodyCount(), 0u);
  GameObject* b = pool->Spawn(body, {-5, 0, 0});
  ASSERT_EQ(b, a);
  // A physics step must not write the body's earlier x = 5 back over the new place at x = -5.
  scene.Tick();
  EXPECT_EQ(world.OverlapPoint({-5, 0}, {}, found), 1);
  EXPECT_EQ(b->GetTransform().Position(), (Vec3{-5, 0, 0}));
}
