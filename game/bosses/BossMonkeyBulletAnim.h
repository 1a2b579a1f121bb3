#pragma once
// The picture of the ape's boulder: its start animation once, then its loop; a boulder back
// from the pool starts over.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace eng {
class SkeletonAnimation;
}

namespace torvik {

class BossMonkeyBulletAnim : public eng::Component {
 public:
  std::string startAnim = "boulder_start", loopAnim = "boulder_loop";
  eng::SkeletonAnimation* Figure = nullptr;
  bool isInited = false;

 protected:
  void OnStart() override;
  void OnEnabled() override;

 private:
  eng::Routine Sequence();
};

}  // namespace torvik
