#pragma once
// The opening of a boss fight: the boss stands idle, untouchable, for `_maxIdle` seconds, then
// is marked started; a boss spawned beyond the camera first walks in. Fails at once every later
// run, so the tree goes on to its other branches.
#include "game/bosses/BaseBigBossAction.h"

namespace torvik {

class StartMonkeyBossAction : public BaseBigBossAction {
 public:
  float _maxIdle = 5;
  float _curTime = 0;
  bool _isRuning = false;
  // The entrance: for the first `WalkInSeconds` of the opening the boss walks `WalkInDistance`
  // towards the player with its walk animation, from where it was spawned beyond the camera.
  float WalkInSeconds = 0;
  float WalkInDistance = 0;

  template <class F>
  static void DeclareFields(F& f) {
    f.Float("_maxIdle", &StartMonkeyBossAction::_maxIdle);
    f.Float("WalkInSeconds", &StartMonkeyBossAction::WalkInSeconds);
    f.Float("WalkInDistance", &StartMonkeyBossAction::WalkInDistance);
  }

 protected:
  void OnStart() override;
  eng::TaskStatus OnUpdate() override;

 private:
  bool _isWalking = false;
};

}  // namespace torvik
