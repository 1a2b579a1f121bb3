#pragma once
// The scene: owns every object, runs the frame in one fixed order (identical in the window and
// headless), and holds the clock, the routine runner, the tweens and the registered systems.
//
// Frame order of Tick():
//   1. input systems poll the controls;
//   2. components run their first-frame hook once, then their every-frame hook (creation order);
//   3. routines whose wait is over resume, then tweens advance (scaled or unscaled);
//   4. physics systems step with the scaled frame time;
//   5. animation systems advance and deliver their timeline events;
//   6. late hooks, then end-of-frame routines; destroyed objects are released.
// Drawing is not part of the tick: the window presents the latest simulated frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/RoutineRunner.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/tween/TweenManager.h"

namespace eng {

enum class FramePhase : std::int32_t { Input = 0, Physics = 1, Animation = 2 };

// A piece of the engine that works on the whole scene at one phase of the frame.
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  virtual void Step(Scene& scene, FramePhase phase) = 0;
};

// A recipe that builds an object tree. Hooks of the built tree run after the recipe is done, so
// a component's created hook can find its siblings and children.
struct ObjectTemplate {
  std::string Name;
  std::function<void(GameObject& root)> Build;
  bool StartActive = true;
};

class Scene {
 public:
  // The steps of a tick, in order. A fight begun inside a tick is replayed by playing that
  // tick's steps after the one it began in.
  enum class TickStage : std::int32_t {
    Idle = 0,        // between ticks
    Input = 1,       // the input phase's systems
    Start = 2,       // components' first start
    Update = 3,      // components' update
    Routines = 4,    // routines due this frame
    Tweens = 5,      // tweens
    Physics = 6,     // the physics phase's systems
    Animation = 7,   // the animation phase's systems
    LateUpdate = 8,  // components' late update
    EndOfFrame = 9,  // routines waiting for the end of the frame
  };

  explicit Scene(float fixedTick = Clock::kDefaultTick);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  GameObject* Instantiate(const ObjectTemplate& recipe, GameObject* parent = nullptr);
  // Switches the object off now and releases it (and its children) at the end of the frame.
  void Destroy(GameObject* object);
  // Any object by name, inactive ones included; the first created wins.
  GameObject* Find(std::string_view name) const;
  std::size_t ObjectCount() const { return _objects.size(); }

  Clock& Time() { return _clock; }
  const Clock& Time() const { return _clock; }
  RoutineRunner& Routines() { return _routines; }
  TweenManager& Tweens() { return _tweens; }

  template <class T>
  T& AddSystem(std::unique_ptr<T> system, std::initializer_list<FramePhase> phases) {
    T& ref = *system;
    for (FramePhase p : phases) _phaseSystems[static_cast<int>(p)].push_back(system.get());
    _systems.push_back(std::move(system));
    return ref;
  }
  template <class T>
  T* GetSystem() const {
    for (auto& s : _systems)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // One frame of the fixed tick (Time().FixedTick() real seconds).
  void Tick() { Tick(_clock.FixedTick()); }
  void Tick(float unscaledDelta);
  bool IsTicking() const { return _ticking; }
  // The step the tick is in (Idle between ticks).
  TickStage Stage() const { return _stage; }
  // The steps of the current frame after `after`, on the clock as it stands: a tick cut in two.
  void FinishTick(TickStage after);

  // Counts every change of a transform's values or of an object's parent: a world matrix made
  // at the current count still holds.
  std::uint64_t TransformChanges() const { return _transformChanges; }
  void NoteTransformChange() { ++_transformChanges; }

 private:
  friend class GameObject;
  friend class Component;
  void Register(Component* component);
  void RunPhase(FramePhase phase);
  void RunStage(TickStage stage);
  void ReleaseDestroyed();
  void CompactPasses();
  void ReleaseTree(GameObject* object);

  // The components one per-frame pass may call, in creation order, null where one left it:
  // every component until it is known to need the pass no more (started, or shown to have no
  // hook for it), so a pass skips the many that never do anything in it.
  struct PassList {
    std::vector<Component*> Items;
    // Bit i is clear only while Items[i] is sure to be passed over: gone, or switched off since
    // the pass last looked at it. Switching a component on sets its bits again. A pass looks
    // only at set bits, so the many pooled parts waiting switched off cost it nothing.
    std::vector<std::uint64_t> Awake;
    // The components the pass goes over: those there when the pass (for the every-frame pass,
    // the frame's start step) began.
    std::size_t Count = 0;
    bool HasNulls = false;

    void Add(Component* c, std::size_t list);
    void Drop(std::size_t i) {
      Items[i] = nullptr;
      HasNulls = true;
    }
    void Wake(std::size_t i) { Awake[i >> 6] |= std::uint64_t{1} << (i & 63); }
    void Sleep(std::size_t i) { Awake[i >> 6] &= ~(std::uint64_t{1} << (i & 63)); }
    // The first awake index in [from, Count), or Count.
    std::size_t NextAwake(std::size_t from) const;
    void Remove(const Component* c, std::size_t list);
    void Compact(std::size_t list);
  };
  // A component just switched on: every pass looks at it again.
  void Wake(const Component* c);

  Clock _clock;
  RoutineRunner _routines;
  TweenManager _tweens;
  std::vector<std::unique_ptr<GameObject>> _objects;
  PassList _starting, _updating, _lateUpdating;
  std::vector<GameObject*> _pendingDestroy;
  std::vector<std::unique_ptr<SceneSystem>> _systems;
  std::vector<SceneSystem*> _phaseSystems[3];
  std::uint32_t _nextId = 1;
  std::uint64_t _transformChanges = 1;  // above every transform's "never made"
  int _buildDepth = 0;
  bool _ticking = false;
  TickStage _stage = TickStage::Idle;
};

}  // namespace eng
