#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"

using namespace eng;

namespace {

// Records every hook it receives into a shared log, tagged with its own label.
class Probe : public Component {
 public:
  Probe(std::vector<std::string>& log, std::string tag) : _log(log), _tag(std::move(tag)) {}
  void OnCreated() override { _log.push_back(_tag + ":created"); }
  void OnEnabled() override { _log.push_back(_tag + ":enabled"); }
  void OnStart() override { _log.push_back(_tag + ":start"); }
  void OnUpdate() override { _log.push_back(_tag + ":update"); }
  void OnLateUpdate() override { _log.push_back(_tag + ":late"); }
  void OnDisabled() override { _log.push_back(_tag + ":disabled"); }
  void OnDestroyed() override { _log.push_back(_tag + ":destroyed"); }

 private:
  std::vector<std::string>& _log;
  std::string _tag;
};

class Sibling : public Component {
 public:
  Probe* Found = nullptr;
  void OnCreated() override { Found = GetGameObject().GetComponent<Probe>(); }
};

}  // namespace

TEST(Scene, HooksRunInLifecycleOrder) {
  std::vector<std::string> log;
  {
    Scene scene;
    GameObject* a = scene.CreateObject("A");
    a->AddComponent<Probe>(log, "a");
    scene.Tick();
    scene.Tick();
    a->SetActive(false);
    a->SetActive(true);
    scene.Destroy(a);
  }
  std::vector<std::string> expected{"a:created", "a:enabled",  "a:start",    "a:update",
                                    "a:late",    "a:update",   "a:late",     "a:disabled",
                                    "a:enabled", "a:disabled", "a:destroyed"};
  EXPECT_EQ(log, expected);
}

TEST(Scene, UpdatesRunInCreationOrderAndNewComponentsStartNextFrame) {
  std::vector<std::string> log;
  Scene scene;
  scene.CreateObject("first")->AddComponent<Probe>(log, "1");
  scene.CreateObject("second")->AddComponent<Probe>(log, "2");
  scene.Tick();
  log.clear();
  scene.Tick();
  EXPECT_EQ(log, (std::vector<std::string>{"1:update", "2:update", "1:late", "2:late"}));
}

TEST(Scene, InactiveParentKeepsChildrenDormantUntilSwitchedOn) {
  std::vector<std::string> log;
  Scene scene;
  GameObject* parent = scene.CreateObject("P");
  parent->SetActive(false);
  GameObject* child = scene.CreateObject("C", parent);
  child->AddComponent<Probe>(log, "c");
  scene.Tick();
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(child->IsActiveSelf());
  EXPECT_FALSE(child->IsActiveInHierarchy());
  parent->SetActive(true);
  scene.Tick();
  EXPECT_EQ(log,
            (std::vector<std::string>{"c:created", "c:enabled", "c:start", "c:update", "c:late"}));
}

TEST(Scene, TemplateHooksRunAfterTheWholeTreeIsBuilt) {
  std::vector<std::string> log;  // outlives the scene, whose teardown still logs
  Scene scene;
  Sibling* sibling = nullptr;
  ObjectTemplate recipe{"Fighter", [&](GameObject& root) {
                          sibling = root.AddComponent<Sibling>();
                          root.AddComponent<Probe>(log, "p");
                          scene.CreateObject("Anim", scene.CreateObject("Root", &root));
                        }};
  GameObject* obj = scene.Instantiate(recipe);
  ASSERT_NE(sibling, nullptr);
  EXPECT_NE(sibling->Found, nullptr);
  EXPECT_EQ(obj->Find("Root/Anim")->Name(), "Anim");
  EXPECT_EQ(obj->Find("Anim")->Name(), "Anim");
  EXPECT_EQ(obj->Find("Root/Missing"), nullptr);
}

TEST(Scene, FindSeesInactiveObjects) {
  Scene scene;
  GameObject* root = scene.CreateObject("Root");
  GameObject* hidden = scene.CreateObject("Hidden", root);
  hidden->SetActive(false);
  EXPECT_EQ(scene.Find("Hidden"), hidden);
  EXPECT_EQ(root->Find("Hidden"), hidden);
}

TEST(Scene, WorldTransformFollowsParentChain) {
  Scene scene;
  GameObject* parent = scene.CreateObject("P");
  GameObject* child = scene.CreateObject("C", parent);
  parent->GetTransform().SetLocalPosition({2, 1, 0.5f});
  parent->GetTransform().SetLocalScale({-1, 2, 1});
  child->GetTransform().SetLocalPosition({1, 1, 0.25f});
  Vec3 w = child->GetTransform().Position();
  EXPECT_FLOAT_EQ(w.x, 1);
  EXPECT_FLOAT_EQ(w.y, 3);
  EXPECT_FLOAT_EQ(w.z, 0.75f);
  child->GetTransform().SetPosition({0, 0, 0});
  EXPECT_NEAR(child->GetTransform().Position().x, 0, 1e-5);
  EXPECT_NEAR(child->GetTransform().Position().y, 0, 1e-5);
  parent->GetTransform().SetLocalScale({1, 1, 1});
  parent->GetTransform().SetLocalRotation(90);
  child->GetTransform().SetLocalPosition({1, 0, 0});
  EXPECT_NEAR(child->GetTransform().Position().x, 2, 1e-5);
  EXPECT_NEAR(child->GetTransform().Position().y, 2, 1e-5);
}

TEST(Scene, ReparentKeepsWorldPosition) {
  Scene scene;
  GameObject* a = scene.CreateObject("A");
  GameObject* b = scene.CreateObject("B");
  a->GetTransform().SetPosition({5, 0, 0});
  b->GetTransform().SetPosition({1, 2, 0});
  b->SetParent(a);
  EXPECT_FLOAT_EQ(b->GetTransform().Position().x, 1);
  EXPECT_FLOAT_EQ(b->GetTransform().LocalPosition().x, -4);
  a->SetParent(b);  // would be a cycle: ignored
  EXPECT_EQ(a->Parent(), nullptr);
}

TEST(Scene, DestroyedObjectsLeaveAtTheEndOfTheFrame) {
  std::vector<std::string> log;  // outlives the scene, whose teardown still logs
  Scene scene;
  class Killer : public Component {
   public:
    GameObject* Victim = nullptr;
    void OnUpdate() override {
      if (Victim) GetScene().Destroy(Victim);
      Victim = nullptr;
    }
  };
  Killer* killer = scene.CreateObject("K")->AddComponent<Killer>();
  GameObject* victim = scene.CreateObject("V");
  scene.CreateObject("VChild", victim)->AddComponent<Probe>(log, "v");
  scene.Tick();
  log.clear();
  killer->Victim = victim;
  scene.Tick();
  EXPECT_EQ(log, (std::vector<std::string>{"v:disabled", "v:destroyed"}));
  EXPECT_EQ(scene.Find("VChild"), nullptr);
  EXPECT_EQ(scene.ObjectCount(), 1u);
}

TEST(Scene, DisabledComponentSkipsUpdateButObjectStaysActive) {
  std::vector<std::string> log;
  Scene scene;
  GameObject* a = scene.CreateObject("A");
  Probe* p = a->AddComponent<Probe>(log, "a");
  scene.Tick();
  log.clear();
  p->SetEnabled(false);
  scene.Tick();
  EXPECT_EQ(log, (std::vector<std::string>{"a:disabled"}));
  EXPECT_TRUE(a->IsActiveInHierarchy());
}

namespace {
class UpdateOnly : public Component {
 public:
  explicit UpdateOnly(std::vector<std::string>& log) : _log(log) {}
  void OnUpdate() override { _log.push_back("u:update"); }

 private:
  std::vector<std::string>& _log;
};
class LateOnly : public Component {
 public:
  explicit LateOnly(std::vector<std::string>& log) : _log(log) {}
  void OnLateUpdate() override { _log.push_back("l:late"); }

 private:
  std::vector<std::string>& _log;
};
class Plain : public Component {};
// On its third update switches an object on and makes a new one.
class Switcher : public Component {
 public:
  GameObject* Target = nullptr;
  std::vector<std::string>* Log = nullptr;
  void OnUpdate() override {
    if (++_updates != 3) return;
    Target->SetActive(true);
    GetScene().CreateObject("made")->AddComponent<Probe>(*Log, "m");
  }

 private:
  int _updates = 0;
};
}  // namespace

// Components with only some hooks, switched off and on, and made mid-frame, get exactly their
// hooks in creation order, frame after frame: the passes leave out only what has nothing to do.
TEST(Scene, SomeHooksSwitchingAndSpawningKeepTheOrder) {
  std::vector<std::string> log;
  Scene scene;
  auto* switcher = scene.CreateObject("switcher")->AddComponent<Switcher>();
  scene.CreateObject("u")->AddComponent<UpdateOnly>(log);
  scene.CreateObject("plain")->AddComponent<Plain>();
  GameObject* probe = scene.CreateObject("p");
  probe->AddComponent<Probe>(log, "p");
  scene.CreateObject("l")->AddComponent<LateOnly>(log);
  switcher->Target = probe;
  switcher->Log = &log;
  log.clear();
  scene.Tick();
  EXPECT_EQ(log, (std::vector<std::string>{"p:start", "u:update", "p:update", "p:late", "l:late"}));
  log.clear();
  probe->SetActive(false);
  scene.Tick();
  EXPECT_EQ(log, (std::vector<std::string>{"p:disabled", "u:update", "l:late"}));
  log.clear();
  // Switched on by an earlier component's update, a started one is updated that same frame; one
  // made then starts next frame.
  scene.Tick();
  EXPECT_EQ(log, (std::vector<std::string>{"p:enabled", "m:created", "m:enabled", "u:update",
                                           "p:update", "p:late", "l:late"}));
  log.clear();
  scene.Tick();
  EXPECT_EQ(log, (std::vector<std::string>{"m:start", "u:update", "p:update", "m:update", "p:late",
                                           "l:late", "m:late"}));
}

namespace {
// Notes the step the tick stands in at its late update.
class StageProbe : public Component {
 public:
  std::vector<Scene::TickStage> Seen;
  void OnLateUpdate() override { Seen.push_back(GetScene().Stage()); }
};
}  // namespace

// A tick cut in two (a replay of a fight begun inside one) plays the steps after the cut once,
// on the same frame, and the stage reads where the tick stands.
TEST(Scene, FinishTickPlaysOnlyTheStepsAfterTheCut) {
  std::vector<std::string> log;
  Scene scene;
  scene.CreateObject("A")->AddComponent<Probe>(log, "a");
  StageProbe* stage = scene.CreateObject("B")->AddComponent<StageProbe>();
  scene.Tick();
  const auto frame = scene.Time().FrameCount();
  log.clear();
  scene.FinishTick(Scene::TickStage::Update);
  EXPECT_EQ(log, (std::vector<std::string>{"a:late"}));
  EXPECT_EQ(scene.Time().FrameCount(), frame);
  EXPECT_EQ(scene.Stage(), Scene::TickStage::Idle);
  log.clear();
  scene.Tick();
  EXPECT_EQ(log, (std::vector<std::string>{"a:update", "a:late"}));
  EXPECT_EQ(stage->Seen, std::vector<Scene::TickStage>(3, Scene::TickStage::LateUpdate));
}

// World matrices are kept between reads: every change on the way to the root, and a new
// parent, must still show in a read that comes after it.
TEST(Scene, KeptWorldMatricesFollowEveryChangeAboveThem) {
  Scene scene;
  GameObject* root = scene.CreateObject("Root");
  GameObject* mid = scene.CreateObject("Mid", root);
  GameObject* leaf = scene.CreateObject("Leaf", mid);
  GameObject* other = scene.CreateObject("Other");
  other->GetTransform().SetLocalPosition({10, 0, 0});
  leaf->GetTransform().SetLocalPosition({1, 0, 0});
  auto leafAt = [&] { return leaf->GetTransform().Position(); };
  auto expectAt = [&](float x, float y, const char* after) {
    SCOPED_TRACE(after);
    EXPECT_NEAR(leafAt().x, x, 1e-5f);
    EXPECT_NEAR(leafAt().y, y, 1e-5f);
  };
  expectAt(1, 0, "start");
  root->GetTransform().SetLocalPosition({0, 5, 0});
  expectAt(1, 5, "root moved");
  mid->GetTransform().SetLocalRotation(90);
  expectAt(0, 6, "middle turned");
  root->GetTransform().SetLocalScale({2, 2, 1});
  expectAt(0, 7, "root scaled");
  mid->GetTransform().SetPosition({3, 3, 0});
  expectAt(3, 5, "middle placed in the world");
  mid->SetParent(other, false);
  expectAt(11.5f, 0, "middle moved under another root, keeping its local values");
  mid->SetParent(nullptr, false);
  expectAt(1.5f, 0, "middle made a root");
}

class Marker : public Component {};
class SpecialMarker : public Marker {};

TEST(Scene, GetComponentSeesComponentsAddedAfterAnEarlierMiss) {
  std::vector<std::string> log;  // outlives the scene, whose probe writes to it
  Scene scene;
  GameObject* o = scene.CreateObject("O");
  EXPECT_EQ(o->GetComponent<Marker>(), nullptr);
  EXPECT_EQ(o->GetComponent<SpecialMarker>(), nullptr);
  auto* special = o->AddComponent<SpecialMarker>();
  EXPECT_EQ(o->GetComponent<SpecialMarker>(), special);
  EXPECT_EQ(o->GetComponent<Marker>(), special);  // a derived kind answers for its base
  auto* plain = o->AddComponent<Marker>();
  EXPECT_EQ(o->GetComponent<Marker>(), special);  // still the first one
  // More kinds asked for than are remembered: each still finds its own.
  auto* probe = o->AddComponent<Probe>(log, "p");
  auto* sibling = o->AddComponent<Sibling>();
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(o->GetComponent<Probe>(), probe);
    EXPECT_EQ(o->GetComponent<Sibling>(), sibling);
    EXPECT_EQ(o->GetComponent<Marker>(), special);
    EXPECT_EQ(o->GetComponent<SpecialMarker>(), special);
    EXPECT_NE(o->GetComponent<Component>(), nullptr);
  }
  (void)plain;
}

namespace {
// Notes its number at every update and late update.
class Counter : public Component {
 public:
  Counter(std::vector<int>& log, int number) : _log(log), _number(number) {}
  void OnUpdate() override { _log.push_back(_number); }
  void OnLateUpdate() override { _log.push_back(-_number); }

 private:
  std::vector<int>& _log;
  int _number;
};
}  // namespace

// Many parts waiting switched off (a pool) are skipped by the passes; switched on again, from
// anywhere in the list and after others have left it, they run again in creation order.
TEST(Scene, PartsSwitchedOffAndOnAgainKeepTheirPlaceInThePasses) {
  std::vector<int> log;
  Scene scene;
  std::vector<GameObject*> objects;
  for (int i = 1; i <= 150; ++i) {
    objects.push_back(scene.CreateObject("o" + std::to_string(i)));
    objects.back()->AddComponent<Counter>(log, i);
  }
  auto ticked = [&] {
    log.clear();
    scene.Tick();
    return log;
  };
  ticked();
  for (GameObject* o : objects) o->SetActive(false);
  EXPECT_TRUE(ticked().empty());
  for (int i : {130, 3, 64, 65}) objects[i - 1]->SetActive(true);
  EXPECT_EQ(ticked(), (std::vector<int>{3, 64, 65, 130, -3, -64, -65, -130}));
  scene.Destroy(objects[63]);  // the list closes up behind it
  objects[149]->SetActive(true);
  objects[2]->SetActive(false);
  EXPECT_EQ(ticked(), (std::vector<int>{65, 130, 150, -65, -130, -150}));
  objects[0]->SetActive(true);
  EXPECT_EQ(ticked(), (std::vector<int>{1, 65, 130, 150, -1, -65, -130, -150}));
}
