#include "engine/scene/Scene.h"

#include <algorithm>

namespace eng {

Scene::Scene(float fixedTick) : _routines(_clock) { _clock.SetFixedTick(fixedTick); }

Scene::~Scene() {
  // Switch everything off and run the destroyed hooks while every object still exists.
  for (auto& o : _objects)
    if (!o->_parent && o->IsActiveInHierarchy()) o->PropagateActivation(false);
  for (auto& o : _objects)
    for (auto& c : o->_components)
      if (!c->_destroyed) {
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
  _pendingDestroy.push_back(object);
  if (!_ticking) ReleaseDestroyed();
}

GameObject* Scene::Find(std::string_view name) const {
  for (auto& o : _objects)
    if (!o->_destroyed && o->_name == name) return o.get();
  return nullptr;
}

void Scene::Register(Component* component) {
  for (PassList* list : {&_starting, &_updating, &_lateUpdating}) list->Items.push_back(component);
}

void Scene::PassList::Remove(const Component* c) {
  auto it = std::find(Items.begin(), Items.end(), c);
  if (it != Items.end()) Drop(static_cast<std::size_t>(it - Items.begin()));
}

void Scene::PassList::Compact() {
  if (!HasNulls) return;
  std::erase(Items, nullptr);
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
      for (std::size_t i = 0; i < _starting.Count; ++i) {
        Component* c = _starting.Items[i];
        if (c && !c->_started && c->_live) {
          c->_started = true;
          _starting.Drop(i);
          c->OnStart();
        }
      }
      break;
    case TickStage::Update:
      for (std::size_t i = 0; i < _updating.Count; ++i) {
        Component* c = _updating.Items[i];
        if (!c || !c->_started || !c->_live) continue;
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
      _lateUpdating.Count = _lateUpdating.Items.size();
      for (std::size_t i = 0; i < _lateUpdating.Count; ++i) {
        Component* c = _lateUpdating.Items[i];
        if (!c || !c->_started || !c->_live) continue;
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
  for (GameObject* c : object->_children) ReleaseTree(c);
  for (auto& comp : object->_components) {
    if (comp->_destroyed) continue;
    comp->_destroyed = true;
    _routines.StopAll(comp.get());
    if (comp->_created) comp->OnDestroyed();
  }
  for (auto& comp : object->_components)
    for (PassList* list : {&_starting, &_updating, &_lateUpdating}) list->Remove(comp.get());
}

void Scene::ReleaseDestroyed() {
  if (_pendingDestroy.empty()) {
    for (PassList* list : {&_starting, &_updating, &_lateUpdating}) list->Compact();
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
  std::erase_if(_objects, [](const std::unique_ptr<GameObject>& o) { return o->_destroyed; });
  for (PassList* list : {&_starting, &_updating, &_lateUpdating}) list->Compact();
}

}  // namespace eng
