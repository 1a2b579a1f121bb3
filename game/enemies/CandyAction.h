#pragma once
// A fighter turned into candy (IsCandy): it changes into candy, stays so for 3 s with blows
// shown only as a colour flash, then plays the change back and is itself again.
#include <cstdint>

#include "game/actions/BaseAction.h"

namespace torvik {

class CandyAction : public BaseAction {
 public:
  enum class CandyState : std::int32_t { ToCandy = 0, ToNormal = 1 };
  static constexpr const char* CandyAnim = "candy_hit_transform";
  static constexpr const char* CandyAnim2 = "candy_to_normal";
  static constexpr float CandyTime = 3;

  bool isRunning = false;
  float duration = 0;
  CandyState State = CandyState::ToCandy;

 protected:
  void OnStart() override { isRunning = false; }
  eng::TaskStatus OnUpdate() override;
};

}  // namespace torvik
