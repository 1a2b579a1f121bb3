#pragma once
// The counter stance (state CounterPrepare), taken by "Guard" while charging: plays the counter
// animation once; a melee blow from the front meanwhile is thrown back if the fighter has 20 ki.
// Ends in the guard when "Guard" is still held, else back to no state.
// Answers Success outside its state and at the end, Failure when hit, else Running.
#include "game/actions/BaseAction.h"

namespace torvik {

class PowerAndBlockAction : public BaseAction {
 public:
  bool IsRunning = false;
  float Duration = 0;
  bool IsPress = false;

 protected:
  void OnStart() override { IsRunning = false; }
  eng::TaskStatus OnUpdate() override;
};

}  // namespace torvik
