#pragma once
// An enemy whose target has died stands idle facing the player for as long as the target stays
// dead; it fails as soon as the target lives again (or the enemy is hurt), handing back to the
// tree.
#include "engine/math/Vec.h"
#include "game/actions/BaseAction.h"

namespace torvik {

class Enemy;

class CheckTarget : public BaseAction {
 public:
  eng::Vec3 targetPosition{};
  bool IsMoving = false;

 protected:
  void OnAwake() override;
  void OnStart() override;
  eng::TaskStatus OnUpdate() override;

 private:
  void DrawTargetPosition();
  Enemy* _enemy = nullptr;
};

}  // namespace torvik
