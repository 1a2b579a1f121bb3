#pragma once
// State Moving: walks to striking position, lining up in depth first; on arrival it idles, and
// every MaxTimeToDesition seconds it gives up with 51 chances in 100 so the decision runs again.
#include "engine/bt/FieldSet.h"
#include "game/actions/BaseAction.h"

namespace torvik {

class Enemy;

class EnemyMoveAction : public BaseAction {
 public:
  bool IsRunning = false;
  float MaxTimeToDesition = 0.5f;
  float curTime = 0;

  static void DeclareFields(eng::FieldSet<EnemyMoveAction>& f) {
    f.Float("MaxTimeToDesition", &EnemyMoveAction::MaxTimeToDesition);
  }

 protected:
  void OnAwake() override;
  void OnStart() override { IsRunning = false; }
  eng::TaskStatus OnUpdate() override;

 private:
  Enemy* _enemy = nullptr;
};

}  // namespace torvik
