#include "game/skills/Surja.h"

#include <cmath>

#include "engine/scene/GameObject.h"

namespace torvik {

void Surja::OnCreated() {
  _body = BeamBody::Find(GetGameObject());
  minLeng = _body.MinLeng();
  ResetSkill();
}

void Surja::OnEnabled() { ResetSkill(); }

void Surja::ResetSkill() {
  isEndSkill = false;
  hitTime = 0;
  CurTime = 0;
  CurLeng = minLeng;
  UpdateMidandEndPosition();
}

void Surja::StartSkill(BaseEnemy* owner) {
  ResetSkill();
  lastHitTime = 0;
  BaseSkill::StartSkill(owner);
}

void Surja::UpdateMidandEndPosition() {
  float pulse = 0.5f + 0.5f * std::sin(CurTime * 47.f);
  _body.Shape(CurLeng, pulse);
}

void Surja::OnUpdate() {
  if (isEndSkill) {
    CurTime += DeltaTime();
    UpdateMidandEndPosition();  // keeps breathing at full length
    return;
  }
  CurLeng += Speed * DeltaTime();
  CurTime += DeltaTime();
  if (CurTime >= Duration) isEndSkill = true;
  UpdateMidandEndPosition();
  CheckDamage();
}

void Surja::CheckDamage() {
  eng::Vec2 center, size;
  float angle = 0;
  _body.WorldBox(center, size, angle);
  auto targets = FindTargets(center, size, angle);
  if (targets.empty()) return;
  double now = Now();
  if (now - lastHitTime <= 0.1) return;
  eng::Vec3 point = GetTransform().Position();
  bool isKnock = hitTime >= 5;
  for (BaseCharacter* c : targets) {
    if (c->CharacterType == CharacterType::BigBoss)
      Strike(*c, UltimateDamage(), false, point, hitTime + 1);
    else
      Strike(*c, isKnock ? 10.f : 5.f, isKnock, point, hitTime + 1);
  }
  hitTime += 1;
  lastHitTime = now;
}

}  // namespace torvik
