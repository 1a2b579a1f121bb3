#pragma once
// State KiUp: charges ki for Duration seconds, 0.2 ki a tick once the charge animation has
// played for TimeToChangeToLoopAnim seconds. A hit ends the charge.
#include "engine/bt/FieldSet.h"
#include "game/actions/BaseAction.h"

namespace torvik {

class EnemyUpKiAction : public BaseAction {
 public:
  bool IsRunning = false;
  float Duration = 2;
  float TimeToChangeToLoopAnim = 0;
  bool IsUpKi = false;
  bool IsRunLoopAnim = false;

  static void DeclareFields(eng::FieldSet<EnemyUpKiAction>& f) {
    f.Float("Duration", &EnemyUpKiAction::Duration);
    f.Float("TimeToChangeToLoopAnim", &EnemyUpKiAction::TimeToChangeToLoopAnim);
  }

 protected:
  void OnStart() override;
  eng::TaskStatus OnUpdate() override;

 private:
  float _curTime = 0;
};

}  // namespace torvik
