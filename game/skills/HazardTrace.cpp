/*
 * Writes the stages of a hazard's life to the global run trace, each event carrying the hazard's
 * name and id so that spawn, warning, hits and removal can be matched up.
 */
#include "game/skills/HazardTrace.h"

#include "engine/scene/GameObject.h"
#include "engine/trace/Trace.h"
#include "game/fighters/FightTrace.h"

namespace torvik {

namespace {
// Asked afresh on each call, so a trace opened in mid-fight picks up from the next event; callers
// need no check of their own.
bool On() { return eng::Trace::Global().IsOn(); }
}  // namespace

void HazardTrace::Spawned(const eng::GameObject& hazard, const char* kind, eng::Vec3 at) {
  if (!On()) return;
  eng::Trace::Global().Event(
      "hazard_spawned",
      {{"hazard", hazard.Name()}, {"id", hazard.Id()}, {"kind", kind}, {"x", at.x}, {"y", at.y}});
}

void HazardTrace::Warning(const eng::GameObject& hazard, eng::Vec3 at) {
  if (!On()) return;
  eng::Trace::Global().Event(
      "hazard_warning", {{"hazard", hazard.Name()}, {"id", hazard.Id()}, {"x", at.x}, {"y", at.y}});
}

void HazardTrace::Hit(const eng::GameObject& hazard, const BaseCharacter& victim, float damage) {
  if (!On()) return;
  // NameOf fills this local buffer and is given its size; the buffer ends with this call.
  char v[32];
  FightTrace::NameOf(&victim, v, sizeof v);
  eng::Trace::Global().Event(
      "hazard_hit",
      {{"hazard", hazard.Name()}, {"id", hazard.Id()}, {"victim", v}, {"damage", damage}});
}

void HazardTrace::Removed(const eng::GameObject& hazard) {
  if (!On()) return;
  eng::Trace::Global().Event("hazard_removed", {{"hazard", hazard.Name()}, {"id", hazard.Id()}});
}

}  // namespace torvik
