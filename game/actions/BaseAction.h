#pragma once
// Base of the fighters' action tasks. Each task acts only in its own characterState, fails when
// its fighter is hit (so the tree runs the hit reaction), and sets the next state when done.
#include "engine/bt/Task.h"
#include "engine/input/ControlId.h"
#include "engine/routine/RoutineRunner.h"
#include "game/core/Enums.h"

namespace eng {
class InputControls;
}

namespace torvik {

class BaseEnemy;

class BaseAction : public eng::Task {
 public:
  BaseEnemy* Owner = nullptr;

  bool IsMovePress() const;
  // Part of the fight's named operations; nothing calls it yet.
  bool CheckMaxEnemiesAttack() const;
  bool CheckBreakState() const;
  // The kid and ape forms' melee ultimate: one blow at the owner's place 0.8 s later.
  eng::RoutineHandle DelayCheckDamage(float dam);

 protected:
  void OnAwake() override;
  float DeltaTime() const;
  double Now() const;
  const eng::InputControls* Controls() const;
  // A fighter held as ice or candy takes a blow as a colour flash only: no flinch and no
  // knock-down. Nothing else lets go of a knock-down the blow marked (only the hit reaction does,
  // and it never runs on a knock-down that was not played), so it is let go here.
  void FlashOffHit() const;
  bool IsPressed(eng::ButtonId b) const;
  bool IsHeld(eng::ButtonId b) const;
  bool IsReleased(eng::ButtonId b) const;
  float Axis(eng::AxisId a) const;
};

class BaseCondition : public eng::Task {
 public:
  BaseEnemy* Owner = nullptr;

 protected:
  void OnAwake() override;
};

// Loops the owner's idle animation and succeeds.
class SwitchToIdleState : public BaseAction {
 protected:
  eng::TaskStatus OnUpdate() override;
};

}  // namespace torvik
