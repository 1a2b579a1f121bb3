#pragma once
// The Pudra's strike: `NumLine` lightning bolts fired together from its hand to the marked spot,
// with a flash where they land.
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace eng {
class Transform;
}

namespace torvik {

class LightningBolt;

class GroupLightningBoltScript : public eng::Component {
 public:
  eng::Transform* Container = nullptr;
  const eng::ObjectTemplate* EfEndPoint = nullptr;
  int _length = 0;
  std::vector<LightningBolt*> ListLightnings;
  int NumLine = 3;

  void UpdatePosition(eng::Vec3 startPosition, eng::Vec3 endPosition);
  void Trigger();

 protected:
  void OnCreated() override;
};

}  // namespace torvik
