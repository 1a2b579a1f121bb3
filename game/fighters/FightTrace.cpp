/*
 * Turns moments of the fight into named events in the global run trace. Every event method first
 * asks IsOn and returns when no trace is open, so no names are formatted for nothing. Fighters are
 * then written through NameOf into small stack buffers and passed on with the event's values. HP
 * and the attack-slot count are read at the moment of the call, so where a caller places the call
 * decides which value is recorded.
 */
#include "game/fighters/FightTrace.h"

#include <cstdio>

#include "engine/scene/GameObject.h"
#include "engine/trace/Trace.h"
#include "game/core/GameController.h"
#include "game/fighters/BaseEnemy.h"
#include "game/fighters/CharacterHp.h"

namespace torvik {

namespace {
// A fighter without a CharacterHp is logged with 0 HP, the same figure as one that has run out.
float HpOf(const BaseEnemy& f) { return f.CharacterHp ? f.CharacterHp->CurHp : 0.f; }
}  // namespace

bool FightTrace::IsOn() { return eng::Trace::Global().IsOn(); }

// Null is tested first because the other branches read through `c`. snprintf cuts the text to
// `size` and ends it with a zero; the callers' 32 bytes are ample, as "Enemy#" with a ten-digit id
// takes 17.
void FightTrace::NameOf(const BaseCharacter* c, char* out, int size) {
  if (!c) {
    std::snprintf(out, static_cast<std::size_t>(size), "none");
  } else if (c->CharacterType == CharacterType::Player) {
    std::snprintf(out, static_cast<std::size_t>(size), "Player");
  } else {
    std::snprintf(out, static_cast<std::size_t>(size), "Enemy#%u", c->GetGameObject().Id());
  }
}

void FightTrace::Hit(const BaseEnemy& target, const BaseCharacter* attacker, float dam,
                     bool isKnock, DamSource source, bool isStopped) {
  if (!IsOn()) return;
  char a[32], t[32];
  NameOf(attacker, a, sizeof a);
  NameOf(&target, t, sizeof t);
  eng::Trace::Global().Event("hit", {{"attacker", a},
                                     {"target", t},
                                     {"damage", dam},
                                     {"knockdown", isKnock},
                                     {"source", static_cast<int>(source)},
                                     {"stopped", isStopped},
                                     {"hp", HpOf(target)}});
}

// For a blow known only by a transform: the attacker appears under its object's own name, not the
// "Enemy#<id>" form, so the two overloads can name one attacker differently. A null attacker
// becomes "none", as in NameOf.
void FightTrace::Hit(const BaseEnemy& target, const eng::Transform* attacker, float dam,
                     bool isKnock, DamSource source, bool isStopped) {
  if (!IsOn()) return;
  char t[32];
  NameOf(&target, t, sizeof t);
  eng::Trace::Global().Event("hit", {{"attacker", attacker ? attacker->Owner().Name() : "none"},
                                     {"target", t},
                                     {"damage", dam},
                                     {"knockdown", isKnock},
                                     {"source", static_cast<int>(source)},
                                     {"stopped", isStopped},
                                     {"hp", HpOf(target)}});
}

void FightTrace::StateChanged(const BaseEnemy& f, CharacterState from, CharacterState to) {
  if (!IsOn()) return;
  char n[32];
  NameOf(&f, n, sizeof n);
  // States go out as plain numbers, so reordering CharacterState changes what the recorded values
  // mean.
  eng::Trace::Global().Event(
      "character_state",
      {{"fighter", n}, {"from", static_cast<int>(from)}, {"to", static_cast<int>(to)}});
}

void FightTrace::Knockdown(const BaseEnemy& f, bool isTeleport) {
  if (!IsOn()) return;
  char n[32];
  NameOf(&f, n, sizeof n);
  eng::Trace::Global().Event("knockdown", {{"fighter", n}, {"teleport", isTeleport}});
}

void FightTrace::Died(const BaseEnemy& f) {
  if (!IsOn()) return;
  char n[32];
  NameOf(&f, n, sizeof n);
  eng::Trace::Global().Event("death", {{"fighter", n}, {"hp", HpOf(f)}});
}

void FightTrace::Countered(const BaseEnemy& attacker, const BaseEnemy& defender) {
  if (!IsOn()) return;
  char a[32], d[32];
  NameOf(&attacker, a, sizeof a);
  NameOf(&defender, d, sizeof d);
  eng::Trace::Global().Event("counter", {{"attacker", a}, {"defender", d}});
}

void FightTrace::AttackSlotGiven(const BaseCharacter& fighter, const char* by) {
  if (!IsOn()) return;
  char n[32];
  NameOf(&fighter, n, sizeof n);
  // in_attack is the shared counter as it stands now. Call this after the slot has been taken, as
  // Enemy::TakeDam does, if the figure is to include this fighter.
  eng::Trace::Global().Event("attack_slot_given",
                             {{"fighter", n},
                              {"by", by},
                              {"x", fighter.GetTransform().Position().x},
                              {"in_attack", GameController::NumEnemyInAttack}});
}

void FightTrace::AttackSlotReturned(const BaseCharacter& fighter) {
  if (!IsOn()) return;
  char n[32];
  NameOf(&fighter, n, sizeof n);
  // The counter is read here too, so the call belongs after the slot has been given back if the
  // figure is to leave this fighter out.
  eng::Trace::Global().Event("attack_slot_returned",
                             {{"fighter", n}, {"in_attack", GameController::NumEnemyInAttack}});
}

void FightTrace::Dropped(DropItemType type, float x, float y) {
  if (!IsOn()) return;
  // The kind is written by name, so a drop and its later pick-up can be matched by the same text.
  eng::Trace::Global().Event(
      "drop", {{"type", std::string(kDropItemNames.Name(type))}, {"x", x}, {"y", y}});
}

void FightTrace::PickedUp(DropItemType type) {
  if (!IsOn()) return;
  eng::Trace::Global().Event("pickup", {{"type", std::string(kDropItemNames.Name(type))}});
}

}  // namespace torvik
