#pragma once
// The burst of the ape's boulder: plays "bullet" once each time it is shown.
#include "engine/scene/Component.h"

namespace eng {
class SkeletonAnimation;
}

namespace torvik {

class BossMonkeyBulletExposive : public eng::Component {
 public:
  static constexpr const char* animName = "bullet";
  eng::SkeletonAnimation* figure = nullptr;
  bool isInited = false;

 protected:
  void OnStart() override;
  void OnEnabled() override;

 private:
  void Play();
};

}  // namespace torvik
