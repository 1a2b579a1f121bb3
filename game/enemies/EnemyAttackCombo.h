#pragma once
// State AttackCombo: one to three basic attacks, each next one starting at 90 % of the one before.
// A combo cut short by a hit keeps its timers and resumes them the next time AttackCombo is
// chosen; a fighter back from the pool starts afresh.
#include "game/actions/BaseAction.h"

namespace torvik {

class EnemyAttackCombo : public BaseAction {
 public:
  int MaxCombo = 0;
  float Duration = 0;
  float Duration2 = 0;
  bool IsRunning = false;

 protected:
  eng::TaskStatus OnUpdate() override;
  void OnEnd(bool isAborted) override;

 private:
  void Strike();
  float _lastActiveTime = 0;
};

}  // namespace torvik
