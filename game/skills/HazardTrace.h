#pragma once
// The map's hazards in the run trace: each one spawned (its kind and where), its warning shown,
// a fighter it struck (with the damage) and its removal. The blows themselves also show as the
// fighters' hit events, with the hazard as the attacker. Each call does nothing when no trace is
// open.
#include "engine/math/Vec.h"

namespace eng {
class GameObject;
}

namespace torvik {

class BaseCharacter;

class HazardTrace {
 public:
  static void Spawned(const eng::GameObject& hazard, const char* kind, eng::Vec3 at);
  static void Warning(const eng::GameObject& hazard, eng::Vec3 at);
  static void Hit(const eng::GameObject& hazard, const BaseCharacter& victim, float damage);
  static void Removed(const eng::GameObject& hazard);
};

}  // namespace torvik
