/*
 * Moves a fire ball through its three states each tick: it swells in place, flies along Direct, or
 * rides with a latched fighter. CheckDamage comes from the deriving class and runs before the
 * movement, so a Latch made there already steers that same tick. The look is stepped last, from
 * the position just set.
 */
#include "game/skills/FireBallFlight.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace torvik {

void FireBallFlight::OnCreated() { _look = FireBallLook::Find(GetGameObject()); }

void FireBallFlight::OnEnabled() {
  State = UltimateFireState::Start;
  CurTime = 0;
  hitTime = 0;
  isHit = false;
  hitTarget = nullptr;
  _age = 0;
  _look.Reset(GetTransform().Position());
}

void FireBallFlight::RestartLook() { _look.Reset(GetTransform().Position()); }

bool FireBallFlight::IsAhead(const BaseCharacter& c) const {
  float cx = c.GetTransform().Position().x, x = GetTransform().Position().x;
  return Direct.x > 0 ? cx > x : (Direct.x < 0 && cx < x);
}

void FireBallFlight::Latch(BaseCharacter* c) {
  State = UltimateFireState::Hit;
  isHit = true;
  hitTarget = c;
}

void FireBallFlight::OnUpdate() {
  float dt = DeltaTime();
  eng::Transform& t = GetTransform();
  // CurTime restarts here, so the 3 s limit below covers flight and ride together but not the
  // swell.
  if (State == UltimateFireState::Start && CurTime >= 0.6f) {
    State = UltimateFireState::Flying;
    CurTime = 0;
  }
  if (State != UltimateFireState::Start) {
    CheckDamage();
    if (State == UltimateFireState::Flying) {
      t.SetPosition(t.Position() + Direct * (Speed * dt));
    } else {
      BaseCharacter* target = hitTarget;
      if (!target || !target->GetGameObject().IsActiveInHierarchy() || target->IsDead ||
          target->IsKnowdown) {
        // Only State falls back; isHit stays true until the next OnEnabled, so a CheckDamage that
        // tests it will not latch again.
        State = UltimateFireState::Flying;
      } else {
        eng::Vec3 p = t.Position();
        float y = _climbsWhileRiding ? p.y + Direct.y * Speed * dt : p.y;
        eng::Vec3 goal{target->GetTransform().Position().x, y, p.z};
        // Each tick closes 10 * dt of the gap, 20% at dt 0.02; the cap at 1 keeps a long frame
        // from overshooting.
        if (eng::Vec2::Distance(p.XY(), goal.XY()) > 0.5f)
          t.SetPosition(eng::Lerp(p, goal, std::min(1.f, 10 * dt)));
      }
    }
    if (CurTime >= 3) {
      RemoveSkill();
      return;
    }
  }
  CurTime += dt;
  _age += dt;
  _look.Step(t.Position(), Direct, std::min(1.f, _age / 0.6f), dt, _age);
  if (std::abs(t.Position().x - CameraX()) > 10) RemoveSkill();
}

}  // namespace torvik
