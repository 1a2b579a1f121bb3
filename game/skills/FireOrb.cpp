#include "game/skills/FireOrb.h"

#include "engine/scene/GameObject.h"
#include "game/skills/SkillSeams.h"

namespace torvik {

void FireOrb::StartSkill(BaseEnemy* owner) {
  BaseSkill::StartSkill(owner);
  Direct = Direct.Length() > 0 ? Direct.Normalized() : eng::Vec3{1, 0, 0};
  RestartLook();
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
      if (SkillSeams::IsDraggedByUltimate && SkillSeams::IsDraggedByUltimate(*c)) Latch(c);
      continue;
    }
    if (!isHit && IsAhead(*c)) Latch(c);
  }
}

}  // namespace torvik
