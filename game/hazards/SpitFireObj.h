#pragma once
// A spit of fire from the ground: its warning glows for 1 s, then a column of flame shoots up and
// burns the first fighter standing in it, once; half a second later it is gone.
#include "engine/math/Vec.h"
#include "engine/physics/ContactFilter2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace eng {
class BoxCollider2D;
}

namespace torvik {

class SpitFireObj : public eng::Component {
 public:
  static constexpr float WarningSeconds = 1;
  static constexpr float BurnSeconds = 0.5f;
  eng::GameObject* FireEffect = nullptr;  // shown while it burns
  eng::GameObject* Notify = nullptr;      // the warning
  eng::ContactFilter2D filter;
  eng::BoxCollider2D* box = nullptr;  // the burning area
  int Damage = 20;

  void Init(eng::Vec3 position);
  bool IsBurning() const { return FireEffect && FireEffect->IsActiveInHierarchy(); }

 protected:
  void OnEnabled() override;
  void OnUpdate() override;

 private:
  eng::Routine BurningStep();
  void ReturnToPool();
  float _flameTime = 0;
};

}  // namespace torvik
