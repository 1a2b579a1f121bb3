#pragma once
// The fight's events in the run trace: hits, state changes, knockdowns, deaths, counters,
// attack slots, drops and pick-ups. Each call does nothing when no trace is open.
#include "game/core/Enums.h"

namespace eng {
class Transform;
}

namespace torvik {

class BaseEnemy;
class BaseCharacter;

class FightTrace {
 public:
  static bool IsOn();
  static void Hit(const BaseEnemy& target, const BaseCharacter* attacker, float dam, bool isKnock,
                  DamSource source, bool isStopped);
  static void Hit(const BaseEnemy& target, const eng::Transform* attacker, float dam, bool isKnock,
                  DamSource source, bool isStopped);
  static void StateChanged(const BaseEnemy& fighter, CharacterState from, CharacterState to);
  static void Knockdown(const BaseEnemy& fighter, bool isTeleport);
  static void Died(const BaseEnemy& fighter);
  static void Countered(const BaseEnemy& attacker, const BaseEnemy& defender);
  // An attack slot taken by `fighter`: `by` "level" (the level's hand-out) or "hit" (an enemy
  // hit back at once); and one given back.
  static void AttackSlotGiven(const BaseCharacter& fighter, const char* by);
  static void AttackSlotReturned(const BaseCharacter& fighter);
  static void Dropped(DropItemType type, float x, float y);
  static void PickedUp(DropItemType type);
  // "Player" or "Enemy#<id>": stable within a run.
  static void NameOf(const BaseCharacter* c, char* out, int size);
};

}  // namespace torvik
