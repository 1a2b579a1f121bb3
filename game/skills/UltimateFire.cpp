#include "game/skills/UltimateFire.h"

#include <algorithm>

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace torvik {

void UltimateFire::OnCreated() { _look = FireBallLook::Find(GetGameObject()); }

void UltimateFire::OnEnabled() {
  State = UltimateFireState::Start;
  CurTime = 0;
  hitTime = 0;
  isHit = false;
  hitTarget = nullptr;
  _age = 0;
  _look.Reset(GetTransform().Position());
}

void UltimateFire::StartSkill(BaseEnemy* owner) {
  BaseSkill::StartSkill(owner);
  bool left = owner && owner->IsFacingLeft;
  Direct = eng::Vec3{left ? -1.f : 1.f, YValue, 0}.Normalized();
  _look.Reset(GetTransform().Position());
}

void UltimateFire::OnUpdate() {
  float dt = DeltaTime();
  eng::Transform& t = GetTransform();
  if (State == UltimateFireState::Start && CurTime >= 0.6f) {
    State = UltimateFireState::Flying;
    CurTime = 0;
  }
  if (State != UltimateFireState::Start) {
    CheckDamage();
    if (State == UltimateFireState::Flying) {
      t.SetPosition(t.Position() + Direct * (Speed * dt));
    } else {
      BaseEnemy* target = hitTarget;
      if (!target || !target->GetGameObject().IsActiveInHierarchy() || target->IsDead ||
          target->IsKnowdown) {
        State = UltimateFireState::Flying;
      } else {
        eng::Vec3 p = t.Position();
        eng::Vec3 goal{target->GetTransform().Position().x, p.y, p.z};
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
    if (!Strike(*f, 5, false, p, hitTime)) continue;
    if (f->Rigid) f->Rigid->SetVelocity({0, f->Rigid->Velocity().y});
    float fx = f->GetTransform().Position().x;
    bool ahead = Direct.x > 0 ? fx > p.x : (Direct.x < 0 && fx < p.x);
    if (!isHit && ahead) {
      State = UltimateFireState::Hit;
      isHit = true;
      hitTarget = f;
    }
  }
}

}  // namespace torvik
