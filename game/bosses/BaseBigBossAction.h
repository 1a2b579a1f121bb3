#pragma once
// Base of a big boss's behaviour-tree tasks: the boss that owns the tree, and the distance
// queries the boss's decisions use.
#include <string_view>
#include <vector>

#include "engine/bt/Task.h"
#include "game/core/Enums.h"

namespace torvik {

class BaseBigBoss;
class BaseCharacter;

class BaseBigBossAction : public eng::Task {
 public:
  BaseBigBoss* Owner = nullptr;
  std::vector<CharacterState> listActionCanDo;

  // False only when the target is within `AttackRange` along x and 0.5 in depth.
  bool CheckNeedMoveToTarget(float AttackRange) const;
  float GetXDistance() const;
  bool NeedMove() const;
  bool CanAttackFromADistance() const;
  void AddKiUp();
  void AddComboAttack(int percent, float maxTime);
  void AddNormalSkill(int percent, float maxTime);

 protected:
  void OnAwake() override;
  float DeltaTime() const;
  double Now() const;
  // The player fighter the boss fights (its target), or null.
  BaseCharacter* Target() const;
  void TraceAttack(const char* kind) const;
  // A blow in the middle of an attack only makes the boss flinch: the attack goes on.
  void FlinchAndAttackOn() const;
  // Plays the named animation once and returns how long it lasts (0 for a boss drawn without
  // animations, whose attack then steps on at once).
  float PlayOnce(std::string_view name) const;
  // The first step of an attack, traced as `kind`: the precast, played once; returns its length.
  float BeginPrecast(const char* kind) const;
  // The cast itself, looping; returns the length of one cycle.
  float LoopCast() const;
};

}  // namespace torvik
