#pragma once
// State NormalSkill for any fighter's tree: one ki blast of 10 damage for 20 ki, fired the way
// the fighter faces. With too little ki it does nothing. It ends in Failure on purpose, after
// writing NextStateWhenFinish, so the tree passes control on to the next decision.
#include "engine/bt/FieldSet.h"
#include "game/actions/BaseAction.h"

namespace torvik {

class ShootBulletAction : public BaseAction {
 public:
  static constexpr float Dam = 10;

  CharacterState NextStateWhenFinish = CharacterState::None;
  bool IsRunning = false;
  float Duration = 0, Duration2 = 0;
  bool CanFire = true;

  // "NextStateWhenFinish": the number of a fighter state (None when absent).
  static void DeclareFields(eng::FieldSet<ShootBulletAction>& f) {
    f.Int("NextStateWhenFinish", &ShootBulletAction::_nextState);
  }

 protected:
  void OnAwake() override;
  void OnStart() override;
  eng::TaskStatus OnUpdate() override;

 private:
  int _nextState = static_cast<int>(CharacterState::None);
};

}  // namespace torvik
