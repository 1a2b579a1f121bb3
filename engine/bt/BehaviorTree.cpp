/*
 * Builds one node per asset entry at the same index, links the children, then drives the tree from
 * the root. Restart and Abort act at once between ticks; during a tick they are stored in _pending
 * and applied after the pass returns.
 */
#include "engine/bt/BehaviorTree.h"

#include <stdexcept>

#include "engine/bt/Composite.h"
#include "engine/bt/Node.h"
#include "engine/bt/TreeAsset.h"

namespace eng {

BehaviorTree::BehaviorTree(std::shared_ptr<const TreeAsset> asset) : _asset(std::move(asset)) {
  if (!_asset || _asset->Nodes().empty())
    throw std::invalid_argument("BehaviorTree needs an asset");
  const auto descs = _asset->Nodes();
  _nodes.reserve(descs.size());
  for (const TreeAsset::NodeDesc& desc : descs) {
    std::unique_ptr<Node> node = desc.Kind->Create();
    node->_tree = this;
    // The name is a view, so the kind's string must outlive the node.
    node->_name = desc.Kind->Name;
    for (const TreeAsset::FieldAssignment& field : desc.Fields) {
      desc.Kind->Fields[field.FieldIndex].Apply(*node, field.Value);
    }
    _nodes.push_back(std::move(node));
  }
  // A second pass, because a child may have a higher index than its parent and must exist before
  // it is linked.
  for (std::size_t i = 0; i < descs.size(); ++i) {
    if (descs[i].Kind->Category == NodeCategory::Task) continue;
    auto& composite = static_cast<Composite&>(*_nodes[i]);
    composite._children.reserve(descs[i].Children.size());
    for (std::uint32_t child : descs[i].Children)
      composite._children.push_back(_nodes[child].get());
    composite.OnChildrenSet();
  }
}

BehaviorTree::~BehaviorTree() = default;

BehaviorTree::BehaviorTree(BehaviorTree&& other) noexcept
    : _asset(std::move(other._asset)),
      _nodes(std::move(other._nodes)),
      _owner(other._owner),
      _ownerType(other._ownerType),
      _lastStatus(other._lastStatus),
      _isStopped(other._isStopped),
      _isTicking(false),
      _pending(other._pending) {
  // Nodes stay at their heap addresses, so child pointers survive the move; only the back pointers
  // need updating.
  for (auto& node : _nodes) node->_tree = this;
}

TaskStatus BehaviorTree::Tick() {
  if (_isStopped || _isTicking) return _lastStatus;
  _isTicking = true;
  _lastStatus = Root().Tick();
  _isTicking = false;
  if (_lastStatus != TaskStatus::Running && !_asset->IsLooping()) _isStopped = true;
  // Comes after the stop rule above, so a Restart requested in a non-looping tree's final tick
  // still clears _isStopped.
  if (_pending != Request::None) {
    Request request = _pending;
    _pending = Request::None;
    Apply(request);
  }
  return _lastStatus;
}

void BehaviorTree::Restart() {
  // Aborting mid-pass would pull statuses out from under the nodes still on the call stack.
  if (_isTicking) {
    // A pending Abort wins over a later Restart in the same tick.
    if (_pending != Request::Abort) _pending = Request::Restart;
    return;
  }
  Apply(Request::Restart);
}

void BehaviorTree::Abort() {
  if (_isTicking) {
    _pending = Request::Abort;
    return;
  }
  Apply(Request::Abort);
}

void BehaviorTree::Apply(Request request) {
  Root().Abort();
  _lastStatus = TaskStatus::Inactive;
  _isStopped = request == Request::Abort;
}

Node* BehaviorTree::FindByName(std::string_view name) const {
  const auto descs = _asset->Nodes();
  for (std::size_t i = 0; i < descs.size(); ++i) {
    // Composites and decorators are skipped even when their kind's name matches.
    if (descs[i].Kind->Category == NodeCategory::Task && descs[i].Kind->Name == name) {
      return _nodes[i].get();
    }
  }
  return nullptr;
}

}  // namespace eng
