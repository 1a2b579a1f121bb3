#pragma once
// Base of the enemies' decision tasks: each decision clears a candidate list, appends the states
// that are allowed right now (a state appended twice weighs twice), then draws one entry
// uniformly into the fighter's characterState. The recipes differ only in which appending
// operations they call with which numbers.
#include <vector>

#include "game/actions/BaseAction.h"

namespace torvik {

class BaseEnemyInput : public BaseAction {
 public:
  // The candidate list has its room from the start: the tree is built with the enemy, before
  // the fight, and its first decision then grows nothing.
  BaseEnemyInput();
  std::vector<CharacterState> listActionCanDo;

  // Distances to the target; with no target the fighter measures against itself.
  float GetXDistance() const;
  bool NeedMove() const;
  bool CanAttackFromADistance() const;
  bool CheckIsInsideCamera() const;
  bool CheckIsSameYWithTarget() const;
  bool CheckNeedADash() const { return true; }

  // Timed operations append once when strictly more than maxTime seconds passed since the
  // state's timer and a roll r in 0..99 passes at r <= percent (so 0 still passes 1 in 100).
  void AddComboAttack(int percent, float maxTime);
  void AddNormalSkill(int percent, float maxTime);
  void AddTele(int percent, float maxTime);
  void AddIdle(int percent, float maxTime);
  void AddJump(int percent, float maxTime);
  void AddDash(int percent, float maxTime);
  void AddUltimate(int percent, float maxTime);
  void AddMoving(int percent);
  void AddKiUp();
  // Guarding is never chosen by a decision: recipes call this and it appends nothing.
  void AddBlockDam(int percent, float maxTime);

 protected:
  // The plain decision: the common draw over whatever is in the list.
  eng::TaskStatus OnUpdate() override;
  // Appends Idle to an empty list, draws one entry into characterState, answers Success.
  eng::TaskStatus CommonDraw();
  // An integer in 0..99 from the game's generator; every roll and "below 30" draw comes here.
  virtual int DrawPercent();
  // An index in [0, count) from the game's generator.
  virtual int DrawIndex(int count);

  double SinceTimer(double timer) const { return Now() - timer; }
  bool Roll(int percent) { return DrawPercent() <= percent; }
  // The shared timed rule: strictly more than maxTime, and only then the roll.
  bool TimedRoll(double timer, int percent, float maxTime);
  // A ki volley or an ultimate is not a candidate while the fighter stands out of sight: a blast
  // or a beam from beyond the screen would come out of nowhere.
  void Append(CharacterState state);
  // The fighter stands in sight (FightView::SightHalfWidth).
  bool IsInSight() const;
  bool IsFar() const;
  bool IsMaxKi() const;
};

}  // namespace torvik
