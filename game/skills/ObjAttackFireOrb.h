#pragma once
// The map's fire orb: from beyond the screen edge it draws its warning line across the strip for
// 1.5 s, then throws a fire ball straight across the screen at the player's height and goes back
// to its pool at once; the ball flies on by itself.
#include "game/skills/MapAttackObj.h"

namespace torvik {

class ObjAttackFireOrb : public MapAttackObj {
 public:
  static constexpr float LineLife = 10;
  const eng::ObjectTemplate* LineNotifyPrefab = nullptr;
  // Told of every ball thrown, so the map's features can keep a list of those in flight.
  static inline void (*OnThrownBall)(eng::GameObject& ball) = nullptr;

 protected:
  eng::Routine AttackRoutine() override;
  void OnDisabled() override;

 private:
  eng::GameObject* _line = nullptr;
};

}  // namespace torvik
