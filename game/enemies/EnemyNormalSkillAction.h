#pragma once
// State NormalSkill: a volley of one to three ki blasts of 5 damage, 20 ki each. The volley is
// drawn and fired in full even on too little ki (the ki bar only empties); it ends in Idle.
// The first blast comes after a wind-up: a glow in the shooting hand, for `WindUp` seconds, so a
// player sees the volley coming; a blow landing on the shooter meanwhile breaks the volley off.
#include <functional>

#include "engine/bt/FieldSet.h"
#include "engine/math/Vec.h"
#include "game/actions/BaseAction.h"

namespace torvik {

class EnemyNormalSkillAction : public BaseAction {
 public:
  bool IsRunning = false;
  int NumOfShoot = 0;
  float CurTime = 0;
  float Scale = 1;
  float WindUp = 0.4f;  // seconds between the glow in the hand and the first blast

  // Puts one enemy ki blast into the fight: from `start`, with `dam`, flying the way the shooter
  // faces. The bullets' owner fills it; while it is empty the shooter's FireBullet() is called.
  static inline std::function<void(BaseEnemy& shooter, eng::Vec3 start, float dam,
                                   bool isFacingLeft)>
      OnFireBullet;

  static void DeclareFields(eng::FieldSet<EnemyNormalSkillAction>& f) {
    f.Float("Scale", &EnemyNormalSkillAction::Scale);
    f.Float("WindUp", &EnemyNormalSkillAction::WindUp);
  }

 protected:
  void OnStart() override;
  eng::TaskStatus OnUpdate() override;

 private:
  void Shoot();
  void BeginWindUp();
  eng::Vec3 HandPosition() const;
  bool _isWindingUp = false;
};

}  // namespace torvik
