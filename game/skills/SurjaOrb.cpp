#include "game/skills/SurjaOrb.h"

#include "game/skills/SkillSeams.h"

namespace torvik {

void SurjaOrb::CheckDamage() {
  if (hitTime > 5) return;
  double now = Now();
  if (now - lastHitTime < 0.1) return;
  eng::Vec2 center, size;
  float angle = 0;
  _body.WorldBox(center, size, angle);
  const bool isLast = hitTime == 5;
  const bool isKnock = isLast && !IsFreezing;
  CheckFireBall(center, size, angle, isKnock);
  CheckHitBarrell(center, size);
  int tick = ++hitTime;
  lastHitTime = now;
  float dam = UltimateDamage();
  eng::Vec3 point = GetTransform().Position();
  for (BaseCharacter* c : FindTargets(center, size, angle)) {
    // The ice comes with the blow: a tick passing over a downed player leaves it unfrozen.
    if (Strike(*c, dam, isKnock, point, tick) && isLast && IsFreezing && SkillSeams::FreezeFighter)
      SkillSeams::FreezeFighter(*c);
  }
}

}  // namespace torvik
