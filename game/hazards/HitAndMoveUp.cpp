/*
 * Moves an object's local y by hand, without the physics world. A jump turns a wanted height into
 * a starting speed, and each update applies gravity, stops the fall at the resting height and
 * spends `Power` on ever smaller bounces until the piece is still.
 */
#include "game/hazards/HitAndMoveUp.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace torvik {

void HitAndMoveUp::OnCreated() { defaultOffset = GetTransform().LocalPosition(); }

void HitAndMoveUp::OnEnabled() {
  GetTransform().SetLocalPosition(defaultOffset);
  _velocityY = 0;
  isActive = false;
}

// `height` is a local y, and the rise is measured from where the piece is now, so a blow in
// mid-air still tops out near the same height. Already above it, the rise is 0 and the piece
// simply falls. From rest at 0, a height of 0.3 gives sqrt(2 * 78.48 * 0.3), about 6.9 units/s.
void HitAndMoveUp::JumpTo(float height) {
  isActive = true;
  const float rise = std::max(0.f, height - GetTransform().LocalPosition().y);
  // The speed that carries it to `height` under its gravity.
  _velocityY = std::sqrt(2 * Gravity * GravityScale * rise);
}

void HitAndMoveUp::Jump() {
  index = 1;
  JumpTo(eng::Random::Global().Range(MinJumpHeight, MaxJumpHeight));
}

void HitAndMoveUp::HitJump() {
  index = 0;
  JumpTo(HitJumpHeight);
}

void HitAndMoveUp::OnUpdate() {
  if (!isActive) return;
  const float dt = GetScene().Time().DeltaTime();
  eng::Transform& t = GetTransform();
  _velocityY -= Gravity * GravityScale * dt;
  eng::Vec3 p = t.LocalPosition();
  p.y += _velocityY * dt;
  if (p.y < defaultOffset.y) {
    p.y = defaultOffset.y;
    // From 3, the bounces leave at 3, 1.5, 0.75, 0.375 and 0.1875; the next half is under 0.1 and
    // becomes 0, so the sixth landing ends the motion. Neither a jump nor OnEnabled refills
    // `Power`, so later hops get only what is left.
    if (Power > 0) {
      _velocityY = Power;
      Power *= 0.5f;
      if (Power < 0.1f) Power = 0;
    } else {
      isActive = false;
      _velocityY = 0;
    }
  }
  t.SetLocalPosition(p);
}

}  // namespace torvik
