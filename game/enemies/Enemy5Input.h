#pragma once
// A teleporter: it seldom walks, jumps next to the player every 5 s, and strikes or blasts with a
// slot (or always, as a big boss). It throws its ultimate at full ki.
#include "engine/bt/FieldSet.h"
#include "game/enemies/BaseEnemyInput.h"

namespace torvik {

class Enemy5Input : public BaseEnemyInput {
 public:
  float DelayNormalSkill = 5;
  bool IsBigBoss = false;

  Enemy5Input() = default;
  // For the teleporters named after this one: `T` is the registered recipe.
  template <class T>
  static void DeclareFields(eng::FieldSet<T>& f) {
    f.Float("DelayNormalSkill", &T::DelayNormalSkill);
    f.Bool("IsBigBoss", &T::IsBigBoss);
  }

 protected:
  // Below full ki, this many decisions in 100 also hold an ultimate ticket; 0 draws nothing.
  explicit Enemy5Input(int randomUltimatePercent) : _randomUltimatePercent(randomUltimatePercent) {}
  eng::TaskStatus OnUpdate() override;

 private:
  int _randomUltimatePercent = 0;
};

}  // namespace torvik
