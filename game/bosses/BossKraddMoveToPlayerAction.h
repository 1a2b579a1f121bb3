#pragma once
// Kradd walks up to the player until within 2 units along x and 0.5 in depth.
#include "game/bosses/BaseBigBossAction.h"

namespace eng {
class Transform;
}

namespace torvik {

class BossKraddMoveToPlayerAction : public BaseBigBossAction {
 public:
  static constexpr const char* moveAnim = "walk_02";
  static constexpr float Reach = 2;
  bool IsRunning = false;
  eng::Transform* _transform = nullptr;
  float MoveSpeed = 3;

  template <class F>
  static void DeclareFields(F& f) {
    f.Float("MoveSpeed", &BossKraddMoveToPlayerAction::MoveSpeed);
  }

 protected:
  void OnStart() override;
  eng::TaskStatus OnUpdate() override;
};

}  // namespace torvik
