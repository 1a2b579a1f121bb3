/*
 * Deals the beam's damage over time. All targets found in one check share a tick, and the tick
 * count and its time move on only when something was in the beam.
 */
#include "game/skills/Surja.h"

namespace torvik {

void Surja::CheckDamage() {
  eng::Vec2 center, size;
  float angle = 0;
  _body.WorldBox(center, size, angle);
  auto targets = FindTargets(center, size, angle);
  if (targets.empty()) return;
  double now = Now();
  if (now - lastHitTime <= 0.1) return;
  eng::Vec3 point = GetTransform().Position();
  // hitTime counts finished ticks: at 0 to 4 the blow is 5, from 5 on it is 10 with a knock-down.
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
