#pragma once
// A node of the scene: a name, an active flag, a parent and children, a transform and components.
// Objects are owned by the scene; pointers stay valid until the object is destroyed.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace eng {

class Scene;

class GameObject {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  int Layer() const { return _layer; }
  void SetLayer(int layer) { _layer = layer; }
  // Sets the layer of this object and all its descendants.
  void SetLayerRecursive(int layer);
  std::uint32_t Id() const { return _id; }

  Transform& GetTransform() { return _transform; }
  const Transform& GetTransform() const { return _transform; }
  Scene& GetScene() const { return *_scene; }

  bool IsActiveSelf() const { return _activeSelf; }
  bool IsActiveInHierarchy() const;
  void SetActive(bool active);

  GameObject* Parent() const { return _parent; }
  const std::vector<GameObject*>& Children() const { return _children; }
  GameObject* Child(std::size_t i) const { return i < _children.size() ? _children[i] : nullptr; }
  // Re-parents; with keepWorld the object keeps its world position, rotation stays additive.
  void SetParent(GameObject* parent, bool keepWorld = true);
  // Depth-first search of the descendants by name (inactive ones included). A name with '/'
  // walks a path of direct children ("Root/Anim").
  GameObject* Find(std::string_view nameOrPath) const;
  bool IsDestroyed() const { return _destroyed; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }
  // The first component that is a T. The last few kinds asked for are remembered (components
  // are only ever added, and adding one forgets them), since many objects ask for the same
  // few every tick and a cast down a deep class tree costs far more than a look-up.
  template <class T>
  T* GetComponent() const {
    const void* kind = &_kindKey<T>;
    for (const FoundComponent& f : _found)
      if (f.Kind == kind) return static_cast<T*>(f.Found);
    T* found = nullptr;
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get())) {
        found = t;
        break;
      }
    Remember(kind, found);
    return found;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !IsActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (GameObject* c : _children)
      if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !IsActiveInHierarchy()) return;
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (GameObject* c : _children) c->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->_parent)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
  // Runs the created hooks of this switched-off subtree (the parts that are switched on in
  // themselves) without switching anything on: a pool warming an instance makes its parts
  // now, so the first spawn in the fight builds nothing. Enable hooks still wait for SetActive.
  void CreateDormant();

 private:
  friend class Scene;
  struct FoundComponent {
    const void* Kind = nullptr;  // the address of _kindKey<T>
    void* Found = nullptr;       // the T* found, or null for none
  };
  // One address per component kind asked for.
  template <class T>
  static inline const char _kindKey = 0;
  void Remember(const void* kind, void* component) const {
    _found[_nextFound] = {kind, component};
    _nextFound = static_cast<std::uint8_t>((_nextFound + 1) % _found.size());
  }
  void Attach(std::unique_ptr<Component> component);
  void PropagateActivation(bool nowActive);
  void RunCreated();

  Scene* _scene;
  std::string _name;
  std::uint32_t _id = 0;
  int _layer = 0;
  bool _activeSelf = true;
  bool _destroyed = false;
  GameObject* _parent = nullptr;
  std::vector<GameObject*> _children;
  std::vector<std::unique_ptr<Component>> _components;
  mutable std::array<FoundComponent, 4> _found{};
  mutable std::uint8_t _nextFound = 0;
  Transform _transform;
};

}  // namespace eng
