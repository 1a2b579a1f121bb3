#pragma once
// A trap set in the ground (spikes or a fire vent): every few seconds it glows a warning, then
// strikes; a player caught in the strike area while it is live is hurt and knocked down, once
// per strike.
#include <string>

#include "engine/routine/RoutineRunner.h"
#include "engine/scene/Scene.h"

namespace eng {
class BoxCollider2D;
class GameObject;
}  // namespace eng

namespace torvik {

class HoldTrap : public eng::Component {
 public:
  enum class Kind : std::int32_t { Spike = 0, Fire = 1 };
  static constexpr float Damage = 10;

  Kind Look = Kind::Spike;
  std::string NormalAnim = "trap_idle";
  std::string FireAnim = "trap_fire";
  float FireAnimLength = 1.0f;  // seconds the strike animation runs
  float fireRate = 5;
  float currentTime = 0;
  bool isAttacking = false;
  float remainingTime = 0;
  eng::BoxCollider2D* box2D = nullptr;  // the strike area, a trigger
  const eng::ObjectTemplate* alertPrefab = nullptr;
  float attackTime = 0.5f;
  float attackDuration = 0.2f;
  // The area is a flat box on the strip while the fighters' bodies stand tall from their feet:
  // a player is caught only when the feet are also this close to the trap's line.
  float ReachDepth = 0.35f;
  // The drawn part that rises out of the ground (the spikes, the flame column).
  eng::GameObject* Striker = nullptr;

  const std::string& CurrentAnim() const { return *_anim; }
  bool IsStrikeAreaOn() const { return _isAreaOn; }
  int Strikes() const { return _strikes; }

 protected:
  void OnEnabled() override;
  void OnUpdate() override;

 private:
  eng::Routine StrikeStep();
  void SetArea(bool isOn);
  void CheckContact();
  void UpdateLook();

  const std::string* _anim = &NormalAnim;  // one of the two names: playing copies nothing
  float _animTime = 0;
  bool _isAreaOn = false;
  int _strikes = 0;
};

}  // namespace torvik
