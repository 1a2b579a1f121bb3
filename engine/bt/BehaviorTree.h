#pragma once
// One owner's running behaviour tree: its own node objects, built from a shared TreeAsset, and
// the owner (a scene object, a fighter) that its tasks act on. Tick() once per frame.
// Destroying a tree calls no hooks (its owner may be half torn down by then): Abort() first when
// running tasks must undo what they started. A moved-from tree may only be destroyed.
#include <cstddef>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/bt/TaskStatus.h"

namespace eng {

class Node;
class TreeAsset;

class BehaviorTree {
 public:
  explicit BehaviorTree(std::shared_ptr<const TreeAsset> asset);
  template <class T>
  BehaviorTree(std::shared_ptr<const TreeAsset> asset, T* owner) : BehaviorTree(std::move(asset)) {
    SetOwner(owner);
  }
  ~BehaviorTree();
  BehaviorTree(BehaviorTree&& other) noexcept;
  BehaviorTree(const BehaviorTree&) = delete;
  BehaviorTree& operator=(const BehaviorTree&) = delete;
  BehaviorTree& operator=(BehaviorTree&&) = delete;

  // The owner is kept as an untyped pointer plus its type, so that a task asking for the wrong
  // type gets nullptr instead of a bad cast. Owner<T>() must name the exact type given here.
  template <class T>
  void SetOwner(T* owner) {
    _owner = const_cast<void*>(static_cast<const void*>(owner));
    _ownerType = TypeKey<std::remove_cv_t<T>>();
  }
  template <class T>
  T* Owner() const {
    return _ownerType == TypeKey<std::remove_cv_t<T>>() ? static_cast<T*>(_owner) : nullptr;
  }

  // One pass from the root. Never allocates. A stopped tree (aborted, or a non-looping tree whose
  // root finished) does nothing and answers its last status.
  TaskStatus Tick();
  // The root's answer on the last tick; Inactive before the first tick and after an abort.
  TaskStatus LastStatus() const { return _lastStatus; }
  // Aborts what is running (OnEnd(true) on every running node) and has the next tick begin a new
  // pass from the root. Tasks stay awake: OnAwake runs once per tree, restarts or not.
  void Restart();
  // Aborts what is running and stops the tree until Restart(). Called from inside a task during
  // Tick(), both take effect when that tick's pass has returned.
  void Abort();
  bool IsStopped() const { return _isStopped; }

  const TreeAsset& Asset() const { return *_asset; }
  // The nodes in the asset's depth-first order, the root first.
  std::size_t NodeCount() const { return _nodes.size(); }
  Node& NodeAt(std::size_t index) const { return *_nodes[index]; }
  Node& Root() const { return *_nodes.front(); }
  // The first node of type T in depth-first order, or nullptr: to reach a task's fields from game
  // code and tests. Looks through every node, so keep it out of per-frame code.
  template <class T>
  T* Find() const {
    for (const auto& node : _nodes) {
      if (auto* found = dynamic_cast<T*>(node.get())) return found;
    }
    return nullptr;
  }
  // The first task registered under `name`, or nullptr.
  Node* FindByName(std::string_view name) const;

 private:
  enum class Request : int { None = 0, Restart = 1, Abort = 2 };

  template <class T>
  static const void* TypeKey() {
    static const char key = 0;
    return &key;
  }
  void Apply(Request request);

  std::shared_ptr<const TreeAsset> _asset;
  std::vector<std::unique_ptr<Node>> _nodes;
  void* _owner = nullptr;
  const void* _ownerType = nullptr;
  TaskStatus _lastStatus = TaskStatus::Inactive;
  bool _isStopped = false;
  bool _isTicking = false;
  Request _pending = Request::None;
};

}  // namespace eng
