/*
 * Keeps the object tree and fires component hooks as objects switch on and off. An object counts
 * as active only if it and all its ancestors are; when SetActive or SetParent changes that,
 * PropagateActivation walks the subtree. Attach runs the same hooks for one new component. While
 * the scene's _buildDepth is above zero, these calls record state and run no hooks.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/scene/Scene.h"

namespace eng {

GameObject::GameObject(Scene& scene, std::string name)
    : _scene(&scene), _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() = default;

bool GameObject::IsActiveInHierarchy() const {
  for (const GameObject* o = this; o; o = o->_parent)
    if (!o->_activeSelf) return false;
  return true;
}

void GameObject::SetLayerRecursive(int layer) {
  _layer = layer;
  for (GameObject* c : _children) c->SetLayerRecursive(layer);
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active || _destroyed) return;
  bool parentActive = !_parent || _parent->IsActiveInHierarchy();
  _activeSelf = active;
  // Under an inactive parent only the flag is kept; the parent's own activation picks it up later.
  if (parentActive && _scene->_buildDepth == 0) PropagateActivation(active);
}

// Runs the enable or disable hooks of this subtree after its effective activity changed.
void GameObject::PropagateActivation(bool nowActive) {
  if (nowActive) {
    // Every component here is created before the first is enabled, so OnEnabled can rely on its
    // siblings.
    RunCreated();
    // Indexed because a hook may attach a component and reallocate the vector.
    for (std::size_t i = 0; i < _components.size(); ++i) {
      Component* c = _components[i].get();
      if (c->_enabled && !c->_live && !c->_destroyed) {
        c->GoLive();
        c->OnEnabled();
      }
    }
  } else {
    for (std::size_t i = 0; i < _components.size(); ++i) {
      Component* c = _components[i].get();
      if (c->_live) {
        c->_live = false;
        // A routine that is running right now is only flagged and ends at its next suspension.
        _scene->_routines.StopAll(c);
        c->OnDisabled();
      }
    }
  }
  for (std::size_t i = 0; i < _children.size(); ++i) {
    GameObject* child = _children[i];
    // A child switched off itself was already inactive, so nothing changes below it.
    if (child->_activeSelf) child->PropagateActivation(nowActive);
  }
}

void GameObject::RunCreated() {
  for (std::size_t i = 0; i < _components.size(); ++i) {
    Component* c = _components[i].get();
    if (!c->_created) {
      c->_created = true;
      c->OnCreated();
    }
  }
}

// Runs the create hooks of the active part of the subtree without enabling anything.
void GameObject::CreateDormant() {
  if (_destroyed) return;
  RunCreated();
  for (std::size_t i = 0; i < _children.size(); ++i)
    if (_children[i]->_activeSelf) _children[i]->CreateDormant();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->_owner = this;
  _components.push_back(std::move(component));
  _found.fill({});  // a kind found missing may be there now
  _scene->Register(c);
  if (_scene->_buildDepth > 0 || !IsActiveInHierarchy()) return;
  c->_created = true;
  c->OnCreated();
  // Activity is checked again because OnCreated may have switched off the component or its object,
  // or already enabled it.
  if (c->_enabled && !c->_live && IsActiveInHierarchy()) {
    c->GoLive();
    c->OnEnabled();
  }
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
  if (parent == _parent || parent == this) return;
  for (GameObject* p = parent; p; p = p->_parent)
    if (p == this) return;  // would make a cycle
  bool wasActive = IsActiveInHierarchy();
  // The world pose must be read before relinking, which changes what it is computed from.
  Vec3 worldPos = _transform.Position();
  float worldRot = _transform.Rotation();
  Vec3 worldScale = _transform.LossyScale();
  if (_parent) std::erase(_parent->_children, this);
  _parent = parent;
  _scene->NoteTransformChange();
  if (parent) parent->_children.push_back(this);
  if (keepWorld) {
    _transform.SetPosition(worldPos);
    _transform.SetRotation(worldRot);
    Vec3 ps = parent ? parent->GetTransform().LossyScale() : Vec3{1, 1, 1};
    // World scale 2 under a parent of scale 4 gives local 0.5; a zero parent scale keeps the world
    // value instead of dividing.
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
    _transform.SetLocalScale(
        {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)});
  }
  bool nowActive = IsActiveInHierarchy();
  // Hooks run last, so they see the new parent and the final pose.
  if (wasActive != nowActive && _scene->_buildDepth == 0) PropagateActivation(nowActive);
}

// With a slash, each part must name a direct child of the one before, and a trailing slash is
// ignored. A plain name is looked up among the direct children first, then depth-first below them.
// Inactive objects are found too.
GameObject* GameObject::Find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    const GameObject* at = this;
    while (at && !nameOrPath.empty()) {
      auto slash = nameOrPath.find('/');
      std::string_view head = nameOrPath.substr(0, slash);
      nameOrPath =
          slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
      const GameObject* next = nullptr;
      for (GameObject* c : at->_children)
        if (c->_name == head) {
          next = c;
          break;
        }
      at = next;
    }
    return const_cast<GameObject*>(at == this ? nullptr : at);
  }
  for (GameObject* c : _children)
    if (c->_name == nameOrPath) return c;
  for (GameObject* c : _children)
    if (GameObject* r = c->Find(nameOrPath)) return r;
  return nullptr;
}

}  // namespace eng
