#pragma once
// The only code that talks to a big boss's skeleton: plays its animations by name, measures
// them, and flashes the body red when a blow lands.
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/tween/TweenManager.h"

namespace eng {
class SkeletonAnimation;
}

namespace torvik {

class BigBossAnimController : public eng::Component {
 public:
  // The boss's animation names; a boss built on a fighter skeleton sets its own.
  std::string Hit = "hit", Idle = "idle", Precast = "precast", PrecastDelay = "precast_delay",
              SkillCastLoop = "skill_cast_loop", Walk = "walk";
  eng::SkeletonAnimation* Figure = nullptr;

  void PlayOnce(std::string_view name);
  void PlayLoop(std::string_view name);
  // Length of the named animation in seconds (0 when the skeleton has none by that name).
  float Length(std::string_view name) const;
  float CurrentLength() const;
  std::string_view CurrentName() const;
  // White, then red and back twice in 0.2 s.
  void RunTakeDamAnim();
  bool IsFlashing() const;

 protected:
  void OnDisabled() override;

 private:
  eng::TweenHandle _flash;
};

}  // namespace torvik
