/*
 * Owns the objects, drives each frame through its stages and releases what was destroyed.
 * Components join three pass lists through Register, and the start, update and late-update stages
 * each walk the awake entries of one. While a tick runs, the lists only grow or have entries
 * nulled, so an index keeps its meaning; FinishTick closes the gaps once the stages are over. Each
 * component records its index per list, which lets Wake and Remove reach its entry without a
 * search.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <bit>

namespace eng {

Scene::Scene(float fixedTick) : _routines(_clock) { _clock.SetFixedTick(fixedTick); }

Scene::~Scene() {
  // Switch everything off and run the destroyed hooks while every object still exists.
  for (auto& o : _objects)
    if (!o->_parent && o->IsActiveInHierarchy()) o->PropagateActivation(false);
  for (auto& o : _objects)
    for (auto& c : o->_components)
      if (!c->_destroyed) {
        // Marked before the hook, so the hook runs at most once; a component that was never
        // created gets no destroyed hook.
        c->_destroyed = true;
        if (c->_created) c->OnDestroyed();
      }
  _routines.StopEverything();
  _tweens.KillAll();
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
  auto obj = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* raw = obj.get();
  raw->_id = _nextId++;
  _objects.push_back(std::move(obj));
  if (parent) {
    raw->_parent = parent;
    parent->_children.push_back(raw);
  }
  return raw;
}

GameObject* Scene::Instantiate(const ObjectTemplate& recipe, GameObject* parent) {
  ++_buildDepth;
  GameObject* root = CreateObject(recipe.Name, parent);
  root->_activeSelf = recipe.StartActive;
  if (recipe.Build) recipe.Build(*root);
  --_buildDepth;
  // Only the outermost call switches on. A recipe that instantiates another leaves the depth at 1
  // when the inner call ends, so hooks wait until the whole tree is built.
  if (_buildDepth == 0 && root->IsActiveInHierarchy()) root->PropagateActivation(true);
  return root;
}

void Scene::Destroy(GameObject* object) {
  if (!object || object->_destroyed) return;
  if (object->IsActiveInHierarchy()) object->PropagateActivation(false);
  // Mark the whole subtree so that nothing in it can be switched on again.
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->_destroyed = true;
    for (GameObject* c : o->_children) stack.push_back(c);
  }
  // Only the top of the subtree is queued, since ReleaseTree reaches the children. Inside a tick
  // the release waits, because a pass may still be walking entries that point into it.
  _pendingDestroy.push_back(object);
  if (!_ticking) ReleaseDestroyed();
}

GameObject* Scene::Find(std::string_view name) const {
  for (auto& o : _objects)
    if (!o->_destroyed && o->_name == name) return o.get();
  return nullptr;
}

void Scene::Register(Component* component) {
  _starting.Add(component, 0);
  _updating.Add(component, 1);
  _lateUpdating.Add(component, 2);
}

void Scene::Wake(const Component* c) {
  std::size_t list = 0;
  for (PassList* pass : {&_starting, &_updating, &_lateUpdating}) {
    const std::size_t i = c->_passIndex[list++];
    // A component that left a list keeps its old index there, so the slot may be null or another's
    // by now; the comparison stops a wrong wake.
    if (i < pass->Items.size() && pass->Items[i] == c) pass->Wake(i);
  }
}

void Scene::PassList::Add(Component* c, std::size_t list) {
  c->_passIndex[list] = static_cast<std::uint32_t>(Items.size());
  Items.push_back(c);
  Awake.resize((Items.size() + 63) / 64);
  Wake(Items.size() - 1);
}

std::size_t Scene::PassList::NextAwake(std::size_t from) const {
  while (from < Count) {
    // Skips up to a word at a time. From 70, word 1 is shifted by 6: a lowest set bit of 2 gives
    // 72, while an empty rest jumps to (70 | 63) + 1 = 128. A set bit may belong to a component
    // added after Count was taken, hence the min.
    const std::uint64_t bits = Awake[from >> 6] >> (from & 63);
    if (bits) return std::min(Count, from + static_cast<std::size_t>(std::countr_zero(bits)));
    from = (from | 63) + 1;
  }
  return Count;
}

void Scene::PassList::Remove(const Component* c, std::size_t list) {
  const std::size_t i = c->_passIndex[list];
  if (i < Items.size() && Items[i] == c) Drop(i);
}

void Scene::PassList::Compact(std::size_t list) {
  if (!HasNulls) return;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < Items.size(); ++i) {
    Component* c = Items[i];
    if (!c) continue;
    const bool isAwake = (Awake[i >> 6] >> (i & 63)) & 1;
    Items[kept] = c;
    c->_passIndex[list] = static_cast<std::uint32_t>(kept);
    if (isAwake)
      Wake(kept);
    else
      Sleep(kept);
    ++kept;
  }
  Items.resize(kept);
  Awake.resize((kept + 63) / 64);
  // Clears leftover bits past the end. With 70 kept, 6 bits of the last word stay; with 0 or 64
  // the remainder is 0 and there is nothing to clear.
  if (kept & 63) Awake.back() &= (std::uint64_t{1} << (kept & 63)) - 1;
  HasNulls = false;
}

void Scene::RunPhase(FramePhase phase) {
  for (SceneSystem* s : _phaseSystems[static_cast<int>(phase)]) s->Step(*this, phase);
}

void Scene::Tick(float unscaledDelta) {
  _clock.BeginFrame(unscaledDelta);
  FinishTick(TickStage::Idle);
}

void Scene::FinishTick(TickStage after) {
  _ticking = true;
  // Components created before a cut tick's rest take part in it, as they would have.
  if (after >= TickStage::Start) {
    // The Start stage normally takes these counts, but here it is skipped; the late pass takes its
    // own. With `after` at Physics (6), stages 7 to 9 run.
    _starting.Count = _starting.Items.size();
    _updating.Count = _updating.Items.size();
  }
  for (int s = static_cast<int>(after) + 1; s <= static_cast<int>(TickStage::EndOfFrame); ++s)
    RunStage(static_cast<TickStage>(s));
  _stage = TickStage::Idle;
  _ticking = false;
  ReleaseDestroyed();
}

void Scene::RunStage(TickStage stage) {
  _stage = stage;
  switch (stage) {
    case TickStage::Idle:
      break;
    case TickStage::Input:
      RunPhase(FramePhase::Input);
      break;
    case TickStage::Start:
      // Components created during this pass start next frame, and are updated from then on.
      _starting.Count = _starting.Items.size();
      _updating.Count = _updating.Items.size();
      for (std::size_t i = _starting.NextAwake(0); i < _starting.Count;
           i = _starting.NextAwake(i + 1)) {
        Component* c = _starting.Items[i];
        if (c && !c->_started && c->_live) {
          c->_started = true;
          _starting.Drop(i);
          _starting.Sleep(i);
          c->OnStart();
        } else if (!c || !c->_live) {
          _starting.Sleep(i);
        }
      }
      break;
    case TickStage::Update:
      for (std::size_t i = _updating.NextAwake(0); i < _updating.Count;
           i = _updating.NextAwake(i + 1)) {
        Component* c = _updating.Items[i];
        if (!c || !c->_live) {
          _updating.Sleep(i);
          continue;
        }
        if (!c->_started) continue;  // starts at the next start step, switched on all along
        c->OnUpdate();
        if (c->_hasNoUpdate) _updating.Drop(i);
      }
      break;
    case TickStage::Routines:
      _routines.ResumeDue(RoutineRunner::Stage::Frame);
      break;
    case TickStage::Tweens:
      _tweens.Step(_clock.DeltaTime(), _clock.UnscaledDeltaTime());
      break;
    case TickStage::Physics:
      RunPhase(FramePhase::Physics);
      break;
    case TickStage::Animation:
      RunPhase(FramePhase::Animation);
      break;
    case TickStage::LateUpdate:
      // Counted only now, so components added since the start stage are in range, but the _started
      // test below passes over those not yet started.
      _lateUpdating.Count = _lateUpdating.Items.size();
      for (std::size_t i = _lateUpdating.NextAwake(0); i < _lateUpdating.Count;
           i = _lateUpdating.NextAwake(i + 1)) {
        Component* c = _lateUpdating.Items[i];
        if (!c || !c->_live) {
          _lateUpdating.Sleep(i);
          continue;
        }
        if (!c->_started) continue;
        c->OnLateUpdate();
        if (c->_hasNoLateUpdate) _lateUpdating.Drop(i);
      }
      break;
    case TickStage::EndOfFrame:
      _routines.ResumeDue(RoutineRunner::Stage::EndOfFrame);
      break;
  }
}

void Scene::ReleaseTree(GameObject* object) {
  // Children go first, so their destroyed hooks run before the parent's. List entries are removed
  // in a second loop, even for components already marked, since the lists hold bare pointers that
  // would outlive them.
  for (GameObject* c : object->_children) ReleaseTree(c);
  for (auto& comp : object->_components) {
    if (comp->_destroyed) continue;
    comp->_destroyed = true;
    _routines.StopAll(comp.get());
    if (comp->_created) comp->OnDestroyed();
  }
  for (auto& comp : object->_components) {
    _starting.Remove(comp.get(), 0);
    _updating.Remove(comp.get(), 1);
    _lateUpdating.Remove(comp.get(), 2);
  }
}

void Scene::CompactPasses() {
  _starting.Compact(0);
  _updating.Compact(1);
  _lateUpdating.Compact(2);
}

void Scene::ReleaseDestroyed() {
  if (_pendingDestroy.empty()) {
    // Passes null entries without any destruction, for instance at a first start, so the gaps are
    // closed here too.
    CompactPasses();
    return;
  }
  std::vector<GameObject*> pending;
  pending.swap(_pendingDestroy);
  for (GameObject* o : pending) {
    ReleaseTree(o);
    if (o->_parent) {
      std::erase(o->_parent->_children, o);
      o->_parent = nullptr;
      NoteTransformChange();
    }
  }
  // Frees whole trees at once, since Destroy marked the descendants too; it must follow the loop,
  // which still uses the objects.
  std::erase_if(_objects, [](const std::unique_ptr<GameObject>& o) { return o->_destroyed; });
  CompactPasses();
}

}  // namespace eng
