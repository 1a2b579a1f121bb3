#pragma once
// A fighter frozen by an ice blast (IsFreeze): it stands in one of the freeze poses for 3 s,
// shows blows only as a colour flash, then thaws to idle. Runs on any fighter whose tree has it.
#include <array>

#include "game/actions/BaseAction.h"

namespace torvik {

class FreezeAction : public BaseAction {
 public:
  static constexpr float FreezeTime = 3;
  static inline const std::array<const char*, 3> freezeAnims{"freeze_01", "freeze_02", "freeze_03"};

  bool isRunning = false;
  float duration = 0;

 protected:
  void OnStart() override { isRunning = false; }
  eng::TaskStatus OnUpdate() override;
};

}  // namespace torvik
