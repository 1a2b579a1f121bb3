/*
 * Plays the boss's entrance: a walk in if it has a walk animation, then idling until a time limit
 * sets IsStarted, after which later runs fail at once. _curTime runs through both parts, so the
 * walk uses up part of _maxIdle.
 */
#include "game/bosses/StartMonkeyBossAction.h"

#include <algorithm>

#include "engine/trace/Trace.h"
#include "game/bosses/BaseBigBoss.h"
#include "game/bosses/BigBossAnimController.h"

namespace torvik {

void StartMonkeyBossAction::OnStart() {
  _curTime = 0;
  _isRuning = false;
}

eng::TaskStatus StartMonkeyBossAction::OnUpdate() {
  BaseBigBoss& o = *Owner;
  if (o.IsStarted) return eng::TaskStatus::Failure;
  BigBossAnimController* ac = o.AnimController;
  if (!_isRuning) {
    _isRuning = true;
    _isWalking = WalkInSeconds > 0 && ac && ac->Length(ac->Walk) > 0;
    if (ac) ac->PlayLoop(_isWalking ? ac->Walk : ac->Idle);
  }
  if (_isWalking) {
    o.UpdateFacing();
    // The last step is cut to the time left: with 0.01 seconds of walk remaining, a 0.02 second
    // frame moves for 0.01, so a full walk adds up to WalkInDistance.
    const float dt = std::min(DeltaTime(), WalkInSeconds - _curTime);
    const float step = WalkInDistance / WalkInSeconds * std::max(0.f, dt);
    const eng::Vec3 p = o.GetTransform().Position();
    o.GetTransform().SetPosition({p.x + (o.IsFacingLeft ? -step : step), p.y, p.z});
    if (_curTime + DeltaTime() >= WalkInSeconds) {
      _isWalking = false;
      if (ac) ac->PlayLoop(ac->Idle);
    }
  }
  if (_curTime > _maxIdle) {
    o.IsStarted = true;
    auto& tr = eng::Trace::Global();
    if (tr.IsOn()) tr.Event("big_boss_started", {{"type", static_cast<int>(o.Type)}});
    return eng::TaskStatus::Failure;
  }
  _curTime += DeltaTime();
  return eng::TaskStatus::Running;
}

}  // namespace torvik
