#include "game/skills/FireOrb.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "game/skills/SkillSeams.h"

namespace torvik {

void FireOrb::OnCreated() { _look = FireBallLook::Find(GetGameObject()); }

void FireOrb::OnEnabled() {
  State = UltimateFireState::Start;
  CurTime = 0;
  hitTime = 0;
  isHit = false;
  hitTarget = nullptr;
  _age = 0;
  _look.Reset(GetTransform().Position());
}

void FireOrb::StartSkill(BaseEnemy* owner) {
  BaseSkill::StartSkill(owner);
  Direct = Direct.Length() > 0 ? Direct.Normalized() : eng::Vec3{1, 0, 0};
  _look.Reset(GetTransform().Position());
}

bool FireOrb::IsAhead(const BaseCharacter& c) const {
  float cx = c.GetTransform().Position().x, x = GetTransform().Position().x;
  return Direct.x > 0 ? cx > x : (Direct.x < 0 && cx < x);
}

void FireOrb::OnUpdate() {
  float dt = DeltaTime();
  eng::Transform& t = GetTransform();
  if (State == UltimateFireState::Start) {
    if (CurTime >= 0.6f) {
      State = UltimateFireState::Flying;
      CurTime = 0;
    }
  }
  if (State == UltimateFireState::Flying || State == UltimateFireState::Hit) {
    CheckDamage();
    if (State == UltimateFireState::Flying) {
      t.SetPosition(t.Position() + Direct * (Speed * dt));
    } else {
      BaseCharacter* target = hitTarget;
      if (!target || !target->GetGameObject().IsActiveInHierarchy() || target->IsDead ||
          target->IsKnowdown) {
        State = UltimateFireState::Flying;
      } else {
        eng::Vec3 p = t.Position();
        eng::Vec3 goal{target->GetTransform().Position().x, p.y + Direct.y * Speed * dt, p.z};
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

void FireOrb::CheckDamage() {
  double now = Now();
  if (now - lastHitTime < 0.1) return;
  lastHitTime = now;
  eng::Vec3 p = GetTransform().Position();
  eng::Vec2 center = p.XY();
  float dam = UltimateDamage();
  bool isKnock = hitTime >= 5;
  int tick = ++hitTime;
  CheckFireBall(center, boxSize, 0, isKnock);
  CheckHitBarrell(center, boxSize);
  for (BaseCharacter* c : FindTargets(center, boxSize, 0)) {
    Strike(*c, dam, isKnock, p, tick);
    if (isKnock) continue;
    if (c->CharacterType == CharacterType::BigBoss) {
      // The orb rides along with a boss whose data says so, burning it all the way; it flies on
      // past any other boss.
      if (SkillSeams::IsDraggedByUltimate && SkillSeams::IsDraggedByUltimate(*c)) {
        State = UltimateFireState::Hit;
        isHit = true;
        hitTarget = c;
      }
      continue;
    }
    if (!isHit && IsAhead(*c)) {
      State = UltimateFireState::Hit;
      isHit = true;
      hitTarget = c;
    }
  }
}

}  // namespace torvik
