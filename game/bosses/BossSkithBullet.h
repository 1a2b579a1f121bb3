#pragma once
// The Skith's claw drop: a purely visual object the attack moves; it tells whether the player
// stands within its reach, and shows the ground effect while it holds someone.
#include <string>

#include "engine/scene/Component.h"

namespace eng {
class SkeletonAnimation;
class GameObject;
}  // namespace eng

namespace torvik {

class BossSkithBullet : public eng::Component {
 public:
  static constexpr float Reach = 1;
  std::string Anim1 = "claw_open", Anim2 = "claw_grab";
  std::string GroundAnim = "ground_crack";  // the ground effect's animation, from its start
  eng::SkeletonAnimation* Figure = nullptr;
  eng::SkeletonAnimation* FigureGroundFx = nullptr;
  eng::GameObject* SkithGroundFx = nullptr;

  bool IsPlayerInAttackRange() const;
  void RunNormalAnim();
  void RunAttackAnim();
};

}  // namespace torvik
