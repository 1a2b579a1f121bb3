#pragma once
// A plain wooden box or barrel: jolts when struck, and when its HP runs out bursts open, drops
// three coins (and one time in five a stick) and leaves the strip at once.
#include <string>

#include "engine/scene/Scene.h"
#include "game/hazards/BaseBarrel.h"

namespace torvik {

class HitAndMoveUp;

class Box : public BaseBarrel {
 public:
  static constexpr int CoinCount = 3;
  static constexpr int StickChancePercent = 20;

  // The effect shown where it bursts.
  const eng::ObjectTemplate* exposiveEffect = nullptr;
  // The drawn box that jolts; the state it shows is "Normal" or "Hit".
  eng::Transform* Picture = nullptr;
  // Makes the drawn box hop when a blow does not break it; none: it only jolts.
  HitAndMoveUp* Hop = nullptr;

  void TakeDam(float dam, eng::Transform& damSource) override;
  const std::string& AnimState() const { return _state; }

 protected:
  void OnEnabled() override;
  void OnUpdate() override;

 private:
  void Play(const char* state);
  std::string _state = "Normal";
  float _stateTime = 0;
};

}  // namespace torvik
