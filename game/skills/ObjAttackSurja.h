#pragma once
// The map's energy beam (and, with the ice-blue laser as its wave, the freezing laser): from
// beyond the screen edge it shows its alert for 1.5 s, then fires an ownerless wave across the
// screen at the player's side only, and is gone with it 1.667 s later.
#include "game/skills/MapAttackObj.h"

namespace torvik {

class SurjaOrb;

class ObjAttackSurja : public MapAttackObj {
 public:
  static constexpr float AlertLife = 5;
  static constexpr float WaveSeconds = 1.667f;
  SurjaOrb* Surja = nullptr;  // the wave while it fires
  const eng::ObjectTemplate* AlertPrefab = nullptr;

 protected:
  eng::Routine AttackRoutine() override;
  void OnDisabled() override;

 private:
  eng::GameObject* _alert = nullptr;
  eng::GameObject* _wave = nullptr;
};

}  // namespace torvik
