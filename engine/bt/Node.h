#pragma once
// Base of every node of a behaviour tree (leaf tasks and composites): owns the node's lifecycle
// so that each kind only writes its update rule.
#include <string_view>

#include "engine/bt/TaskStatus.h"

namespace eng {

class BehaviorTree;

// Lifecycle of a node, driven by Tick():
// - OnAwake: once per tree instance, the first time the tree ticks this node (not when the tree is
//   built: a task on a branch that never runs never wakes);
// - OnStart: each time the node begins a run, i.e. on a tick when its last answer was not Running
//   (the first run, and every run after it finished or was aborted);
// - OnUpdate: every tick of the run; answers Running, Success or Failure;
// - OnEnd(isAborted): when the update answered Success or Failure (isAborted false), or when the
//   running node is aborted by its parent or its tree (isAborted true).
// An update that answers Inactive is a fault of the node and counts as Failure, so a tree never
// stalls on it.
class Node {
 public:
  virtual ~Node() = default;
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  TaskStatus Tick();
  // Ends a running node: its running descendants first, then its own OnEnd(true). A node that is
  // not running is left as it is. Afterwards the status is Inactive.
  void Abort();

  // Last answer; Inactive before the first run and after an abort.
  TaskStatus Status() const { return _status; }
  bool IsRunning() const { return _status == TaskStatus::Running; }
  bool IsAwake() const { return _isAwake; }
  // The kind's name: "Sequence", or the name the task was registered under.
  std::string_view Name() const { return _name; }
  BehaviorTree* Tree() const { return _tree; }

 protected:
  Node() = default;

  virtual void OnAwake() {}
  virtual void OnStart() {}
  virtual TaskStatus OnUpdate() = 0;
  virtual void OnEnd(bool isAborted) { (void)isAborted; }
  // Nodes with children abort the running ones here, before their own OnEnd.
  virtual void AbortChildren() {}

 private:
  friend class BehaviorTree;

  BehaviorTree* _tree = nullptr;
  std::string_view _name;
  TaskStatus _status = TaskStatus::Inactive;
  bool _isAwake = false;
};

}  // namespace eng
