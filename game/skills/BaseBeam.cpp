/*
 * Runs a beam's clock and length and redraws it each tick; CheckDamage, supplied by the derived
 * class, is called only until the beam ends.
 */
#include "game/skills/BaseBeam.h"

#include <cmath>

#include "engine/scene/GameObject.h"

namespace torvik {

BaseBeam::BaseBeam(float speed, float pulseRate, bool isBreathingWhenDone)
    : Speed(speed), _pulseRate(pulseRate), _isBreathingWhenDone(isBreathingWhenDone) {}

void BaseBeam::OnCreated() {
  _body = BeamBody::Find(GetGameObject());
  minLeng = _body.MinLeng();
  ResetSkill();
}

void BaseBeam::OnEnabled() { ResetSkill(); }

void BaseBeam::ResetSkill() {
  isEndSkill = false;
  hitTime = 0;
  CurTime = 0;
  CurLeng = minLeng;
  UpdateMidandEndPosition();
}

void BaseBeam::StartSkill(BaseEnemy* owner) {
  ResetSkill();
  // Not part of ResetSkill, so merely enabling the beam leaves it as it was.
  lastHitTime = 0;
  BaseSkill::StartSkill(owner);
}

void BaseBeam::UpdateMidandEndPosition() {
  _body.Shape(CurLeng, 0.5f + 0.5f * std::sin(CurTime * _pulseRate));
}

void BaseBeam::OnUpdate() {
  if (isEndSkill) {
    if (!_isBreathingWhenDone) return;
    CurTime += DeltaTime();
    UpdateMidandEndPosition();
    return;
  }
  CurLeng += Speed * DeltaTime();
  CurTime += DeltaTime();
  // The tick that reaches Duration still draws and strikes; the next one stops at the top.
  if (CurTime >= Duration) isEndSkill = true;
  UpdateMidandEndPosition();
  CheckDamage();
}

}  // namespace torvik
