/*
 * Runs one strike as a tree task: the first update picks an animation, starts it and deals the
 * damage, and later updates count its duration down. Getting hurt on a later frame fails the task,
 * but the blow has landed by then.
 */
#include "game/bosses/BossKraddAttackAction.h"

#include <array>
#include <cstdio>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "game/bosses/BigBossAnimController.h"
#include "game/bosses/FighterLookBoss.h"

namespace torvik {

namespace {
// Shared by all strikes and never cleared, so just the first n entries of the latest cast mean
// anything. Its size is what caps the victims.
std::array<eng::RaycastHit2D, BossKraddAttackAction::MaxVictims> gStruck{};
// "basic_attack_01" .. "basic_attack_09", made once.
const std::array<std::string, 9>& AttackNames() {
  static const std::array<std::string, 9> names = [] {
    std::array<std::string, 9> n;
    for (int i = 0; i < 9; ++i) {
      char buf[24];
      std::snprintf(buf, sizeof buf, "basic_attack_%02d", i + 1);
      n[static_cast<std::size_t>(i)] = buf;
    }
    return n;
  }();
  return names;
}
}  // namespace

void BossKraddAttackAction::OnAwake() {
  BaseBigBossAction::OnAwake();
  // Stays null when the owner is no FighterLookBoss; the animation then plays without a blow.
  BossKradd = dynamic_cast<FighterLookBoss*>(Owner);
}

void BossKraddAttackAction::OnStart() { isRunning = false; }

eng::TaskStatus BossKraddAttackAction::OnUpdate() {
  BaseBigBoss& o = *Owner;
  if (!isRunning) {
    isRunning = true;
    const std::string& name =
        AttackNames()[static_cast<std::size_t>(eng::Random::Global().Range(1, 10) - 1)];
    duration = PlayOnce(name);
    o.LastTimeAttack = Now();
    TraceAttack("strike");
    Strike();
    return eng::TaskStatus::Running;
  }
  if (o.isTakeDam) return eng::TaskStatus::Failure;
  if (duration > 0) {
    duration -= DeltaTime();
    return eng::TaskStatus::Running;
  }
  // Stamped again at the end, so the idle wait counts from the finish of the strike and not from
  // its start.
  o.LastTimeAttack = Now();
  return eng::TaskStatus::Success;
}

void BossKraddAttackAction::Strike() {
  if (!BossKradd || !BossKradd->attackBox) return;
  const eng::Vec2 side{BossKradd->IsFacingLeft ? -1.f : 1.f, 0};
  const int n = BossKradd->attackBox->Cast(side, 0, BossKradd->boxContactFilter2D, gStruck);
  for (int i = 0; i < n; ++i) {
    eng::BoxCollider2D* c = gStruck[static_cast<std::size_t>(i)].Collider;
    if (!c) continue;
    auto* f = c->GetGameObject().GetComponentInParent<BaseCharacter>();
    // The collider may sit on a child of the fighter, hence the search through parents; the boss
    // itself is passed over.
    if (!f || f == BossKradd) continue;
    f->TakeDam(Damage, false, f->GetTransform().Position(), &BossKradd->GetTransform(),
               DamSource::NormalDam);
  }
}

}  // namespace torvik
