/*
 * Turns combat events into named records in the global trace. Each method first checks that
 * tracing is on, then writes fighter names into local buffers and emits one event with its fields.
 * Nothing is stored between calls, so the callers decide the order of events. The event and field
 * names are strings that readers of the trace match on, so renaming one changes the trace format.
 */
#include "game/skills/SkillTrace.h"

#include "engine/scene/GameObject.h"
#include "engine/trace/Trace.h"
#include "game/fighters/BaseEnemy.h"
#include "game/fighters/CharacterHp.h"
#include "game/fighters/FightTrace.h"

namespace torvik {

namespace {
bool On() { return eng::Trace::Global().IsOn(); }
// A fighter without a CharacterHp component is reported with 0 ki, so a 0 in the trace can also
// mean that there was no ki to read.
float KiOf(const BaseEnemy& f) { return f.CharacterHp ? f.CharacterHp->CurKi : 0.f; }
}  // namespace

// The "ki" field is the balance at the moment of the call, so whether it includes this spending
// depends on whether the caller changes CurKi before or after.
void SkillTrace::KiSpent(const BaseEnemy& fighter, float amount, const char* reason) {
  // Checked before any name is formatted, so a run without a trace pays just for this test.
  if (!On()) return;
  char n[32];
  // The buffer's size is passed along with it, so changing the length of the array needs no second
  // edit.
  FightTrace::NameOf(&fighter, n, sizeof n);
  eng::Trace::Global().Event(
      "ki_spent", {{"fighter", n}, {"amount", amount}, {"reason", reason}, {"ki", KiOf(fighter)}});
}

void SkillTrace::KiGained(const BaseEnemy& fighter, float amount, const char* reason) {
  if (!On()) return;
  char n[32];
  FightTrace::NameOf(&fighter, n, sizeof n);
  eng::Trace::Global().Event(
      "ki_gained", {{"fighter", n}, {"amount", amount}, {"reason", reason}, {"ki", KiOf(fighter)}});
}

void SkillTrace::Grab(const BaseEnemy& fighter, const BaseCharacter* victim, bool isPulled) {
  if (!On()) return;
  char n[32], v[32];
  FightTrace::NameOf(&fighter, n, sizeof n);
  FightTrace::NameOf(victim, v, sizeof v);
  eng::Trace::Global().Event("strong_grab", {{"fighter", n}, {"victim", v}, {"pulled", isPulled}});
}

void SkillTrace::UltimateStart(const BaseEnemy& fighter, int type, bool isMelee) {
  if (!On()) return;
  char n[32];
  FightTrace::NameOf(&fighter, n, sizeof n);
  eng::Trace::Global().Event(
      "ultimate_start",
      {{"fighter", n}, {"type", type}, {"melee", isMelee}, {"ki", KiOf(fighter)}});
}

void SkillTrace::UltimateEnd(const BaseEnemy& fighter, bool isCut) {
  if (!On()) return;
  char n[32];
  FightTrace::NameOf(&fighter, n, sizeof n);
  eng::Trace::Global().Event("ultimate_end", {{"fighter", n}, {"cut", isCut}});
}

void SkillTrace::Spawned(const eng::GameObject& projectile, const BaseEnemy* owner, eng::Vec3 at,
                         float dam, eng::Vec3 direct) {
  if (!On()) return;
  char n[32];
  FightTrace::NameOf(owner, n, sizeof n);
  // The id is written here, in the removal and in each tick, which lets a reader follow one
  // projectile among several of the same name.
  eng::Trace::Global().Event("projectile_spawn", {{"projectile", projectile.Name()},
                                                  {"id", projectile.Id()},
                                                  {"owner", n},
                                                  {"x", at.x},
                                                  {"y", at.y},
                                                  {"damage", dam},
                                                  {"dx", direct.x},
                                                  {"dy", direct.y}});
}

void SkillTrace::Removed(const eng::GameObject& projectile) {
  if (!On()) return;
  eng::Trace::Global().Event("projectile_removed",
                             {{"projectile", projectile.Name()}, {"id", projectile.Id()}});
}

void SkillTrace::Tick(const eng::GameObject& projectile, const BaseCharacter& victim, int tick,
                      float damage, bool isKnock) {
  if (!On()) return;
  char v[32];
  FightTrace::NameOf(&victim, v, sizeof v);
  eng::Trace::Global().Event("skill_tick", {{"projectile", projectile.Name()},
                                            {"id", projectile.Id()},
                                            {"victim", v},
                                            {"tick", tick},
                                            {"damage", damage},
                                            {"knockdown", isKnock}});
}

}  // namespace torvik
