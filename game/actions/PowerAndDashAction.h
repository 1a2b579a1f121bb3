#pragma once
// The strong attack (state StrongAttack), taken by "Attack" while charging: grabs the enemy just
// ahead (hit for 0, pulled in front of the fighter) and plays the combo skill at 1.5 times speed;
// with nobody in reach it is a short empty swing. Answers Success outside its state and at the
// end, Failure when hit, else Running.
#include "engine/routine/RoutineRunner.h"
#include "game/actions/BaseAction.h"

namespace torvik {

class BaseCharacter;
class Enemy;

class PowerAndDashAction : public BaseAction {
 public:
  float Duration = 0;
  bool IsRunning = false;
  eng::RoutineHandle _Routine;

  // The first enemy of the level within 2.3 units ahead and 0.5 in depth: hit for 0 and pulled
  // in front. Answers it when it is a normal enemy; a big boss is grabbed too but not answered.
  Enemy* GetEnemyAHead();

 protected:
  void OnStart() override { IsRunning = false; }
  eng::TaskStatus OnUpdate() override;

 private:
  void ResetState();
  void PullInFront(BaseCharacter& victim);
};

}  // namespace torvik
