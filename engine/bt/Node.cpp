#include "engine/bt/Node.h"

namespace eng {

TaskStatus Node::Tick() {
  if (!_isAwake) {
    _isAwake = true;
    OnAwake();
  }
  if (_status != TaskStatus::Running) OnStart();
  TaskStatus status = OnUpdate();
  if (status == TaskStatus::Inactive) status = TaskStatus::Failure;
  // Set before OnEnd so that the hook can read how the run ended.
  _status = status;
  if (status != TaskStatus::Running) OnEnd(false);
  return status;
}

void Node::Abort() {
  if (_status != TaskStatus::Running) return;
  AbortChildren();
  _status = TaskStatus::Inactive;
  OnEnd(true);
}

}  // namespace eng
