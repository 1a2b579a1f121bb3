/*
 * Runs one ground flame from placement to removal. Init places the object and starts the
 * BurningStep routine, which shows the warning, waits, swaps in the flame, looks once for a
 * victim, waits again and ends in ReturnToPool. Meanwhile OnUpdate only shapes the visible flame
 * from _flameTime, which the routine zeroes at ignition.
 */
#include "game/hazards/SpitFireObj.h"

#include <array>
#include <cmath>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameHelper.h"
#include "game/core/GamePool.h"
#include "game/fighters/BaseCharacter.h"
#include "game/skills/HazardTrace.h"

namespace torvik {

namespace {
std::array<eng::RaycastHit2D, 1> gSpitFound{};
}

// Hides both visuals and zeroes the clock, so nothing left from an earlier use shows.
void SpitFireObj::OnEnabled() {
  if (FireEffect) FireEffect->SetActive(false);
  if (Notify) Notify->SetActive(false);
  _flameTime = 0;
}

void SpitFireObj::Init(eng::Vec3 position) {
  GetTransform().SetPosition(position);
  GameHelper::OrderByY(GetTransform());
  HazardTrace::Spawned(GetGameObject(), "spit_fire", position);
  StartRoutine(BurningStep());
}

eng::Routine SpitFireObj::BurningStep() {
  if (Notify) Notify->SetActive(true);
  if (FireEffect) FireEffect->SetActive(false);
  HazardTrace::Warning(GetGameObject(), GetTransform().Position());
  co_await eng::WaitSeconds{WarningSeconds};
  if (FireEffect) FireEffect->SetActive(true);
  if (Notify) Notify->SetActive(false);
  _flameTime = 0;
  // The cast runs once, at ignition, so a fighter who steps in later is not burned.
  if (box) {
    // One victim at most: the first fighter the flame finds.
    const int n = box->Cast({0, 0}, 0, filter, gSpitFound);
    for (int i = 0; i < n; ++i) {
      eng::BoxCollider2D* c = gSpitFound[static_cast<std::size_t>(i)].Collider;
      // The collider may sit on a child object, so the fighter is looked for up through its
      // parents.
      auto* f = c ? c->GetGameObject().GetComponentInParent<BaseCharacter>() : nullptr;
      if (!f) continue;
      const float dam = static_cast<float>(Damage);
      HazardTrace::Hit(GetGameObject(), *f, dam);
      f->TakeDam(dam, false, {0, 0, 0}, &GetTransform(), DamSource::NormalDam);
    }
  }
  co_await eng::WaitSeconds{BurnSeconds};
  ReturnToPool();
}

void SpitFireObj::OnUpdate() {
  if (!FireEffect || !FireEffect->IsActiveInHierarchy()) return;
  // The column shoots up fast, then flickers until it dies down.
  _flameTime += GetScene().Time().DeltaTime();
  // Full height is reached after 0.08 s; at 0.04 s rise is 0.5.
  const float rise = std::min(1.f, _flameTime / 0.08f);
  // With BurnSeconds at 0.5 the fade starts at 0.35 s and is 0.5 at 0.425 s; the floor of 0.05
  // stops the scale reaching zero or turning negative.
  const float fade =
      _flameTime > BurnSeconds - 0.15f ? std::max(0.05f, (BurnSeconds - _flameTime) / 0.15f) : 1.f;
  const float flicker = 1 + 0.07f * std::sin(_flameTime * 53);
  FireEffect->GetTransform().SetLocalScale({flicker, rise * fade * flicker, 1});
}

void SpitFireObj::ReturnToPool() {
  eng::GameObject& o = GetGameObject();
  // An object that is already inactive is not handed back a second time.
  if (!o.IsActiveInHierarchy()) return;
  HazardTrace::Removed(o);
  GamePool::ReturnOrDestroy(o);
}

}  // namespace torvik
