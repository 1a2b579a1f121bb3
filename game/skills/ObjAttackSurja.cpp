#include "game/skills/ObjAttackSurja.h"

#include "engine/pool/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameController.h"
#include "game/core/GamePool.h"
#include "game/skills/SkillTrace.h"
#include "game/skills/SurjaOrb.h"

namespace torvik {

eng::Routine ObjAttackSurja::AttackRoutine() {
  _alert = AlertPrefab ? ShowWarning(*AlertPrefab, AlertLife) : nullptr;
  co_await eng::WaitSeconds{WarningSeconds};
  ReturnToEffectPool(_alert);
  _alert = nullptr;
  if (SurjaPrefab && GamePool::EffectPool) {
    const eng::Vec3 at = GetTransform().Position();
    _wave = GamePool::EffectPool->Spawn(*SurjaPrefab, at, &GetGameObject());
    if (_wave) {
      _wave->GetTransform().SetLocalPosition({0, 0, 0});
      // Mirrored from the right, so the wave grows into the screen either way.
      _wave->GetTransform().SetLocalScale({Side(), 1, 1});
      Surja = _wave->GetComponent<SurjaOrb>();
      if (Surja) {
        if (auto* gc = GameController::Instance) Surja->TargetMask = gc->playerLayerMask;
        Surja->SetDirect({Side(), -1, 0});
        Surja->StartSkill(nullptr);
        SkillTrace::Spawned(*_wave, nullptr, at);
      }
    }
  }
  co_await eng::WaitSeconds{WaveSeconds};
  ReturnToEffectPool(_wave);
  _wave = nullptr;
  Surja = nullptr;
  ReturnToPool();
}

void ObjAttackSurja::OnDisabled() {
  // Cleared with the level (or sent back early): what it showed goes back with it.
  ReturnToEffectPool(_alert);
  ReturnToEffectPool(_wave);
  _alert = _wave = nullptr;
  Surja = nullptr;
}

}  // namespace torvik
