#pragma once
// A barrel rolling in from the right along one of three lanes of the strip: any blow breaks it
// into two coins; rolling into the player it hurts a little and breaks without coins. It leaves
// once it is ten units behind the camera.
#include "game/hazards/BaseBarrel.h"

namespace eng {
class BoxCollider2D;
class Transform;
}  // namespace eng

namespace torvik {

class RollBarrel : public BaseBarrel {
 public:
  static constexpr int CoinCount = 2;
  static constexpr float ContactDamage = 5;
  float speed = 3;
  // The body it strikes the player with, and how close the player's feet must be to its lane.
  eng::BoxCollider2D* Body = nullptr;
  float ReachDepth = 0.3f;
  // The drawn barrel end that turns as it rolls.
  eng::Transform* Picture = nullptr;
  float Radius = 0.42f;

  void TakeDam(float dam, eng::Transform& damSource) override;

 protected:
  void OnUpdate() override;

 private:
  void CheckContact();
};

}  // namespace torvik
