#include "game/skills/UltimateFire.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace torvik {

void UltimateFire::StartSkill(BaseEnemy* owner) {
  BaseSkill::StartSkill(owner);
  bool left = owner && owner->IsFacingLeft;
  Direct = eng::Vec3{left ? -1.f : 1.f, YValue, 0}.Normalized();
  RestartLook();
}

void UltimateFire::CheckDamage() {
  eng::Vec3 p = GetTransform().Position();
  double now = Now();
  for (BaseCharacter* c : FindTargets(p.XY(), boxSize, 0)) {
    auto* f = dynamic_cast<BaseEnemy*>(c);
    if (!f) continue;  // a big boss does not burn
    if (hitTime >= 5) {
      // Every tick once the fire has taken hold: the per-tick amount is a 60 Hz tick.
      Strike(*f, 10, true, p, hitTime + 1);
      continue;
    }
    if (now - lastHitTime < 0.2) continue;
    hitTime += 1;
    lastHitTime = now;
    Strike(*f, 5, false, p, hitTime);
    if (f->Rigid) f->Rigid->SetVelocity({0, f->Rigid->Velocity().y});
    if (!isHit && IsAhead(*f)) Latch(f);
  }
}

}  // namespace torvik
