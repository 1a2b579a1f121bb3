/*
 * Warns, waits, throws and returns to the pool in one coroutine. The ball is spawned without the
 * launcher as parent and so outlasts it, while the warning line is handed back before the throw,
 * or by OnDisabled if the launcher is switched off during the wait.
 */
#include "game/skills/ObjAttackFireOrb.h"

#include "engine/pool/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "game/core/GamePool.h"
#include "game/skills/Bullet.h"
#include "game/skills/SkillTrace.h"

namespace torvik {

eng::Routine ObjAttackFireOrb::AttackRoutine() {
  // LineLife is longer than the wait, so the line is taken down by hand below.
  _line = LineNotifyPrefab ? ShowWarning(*LineNotifyPrefab, LineLife) : nullptr;
  co_await eng::WaitSeconds{WarningSeconds};
  ReturnToEffectPool(_line);
  _line = nullptr;
  if (SurjaPrefab && GamePool::ObjPool) {
    const eng::Vec3 at = GetTransform().Position();
    if (eng::GameObject* o = GamePool::ObjPool->Spawn(*SurjaPrefab, at)) {
      // Its damage and side are the template's; only the way it flies is set here.
      if (auto* b = o->GetComponent<Bullet>()) {
        b->Direct = {Side(), 0, 0};
        b->isFacingLeft = !IsFromLeft();
        b->UpdateScale();
        SkillTrace::Spawned(*o, nullptr, at, b->dam, b->Direct);
      }
      if (OnThrownBall) OnThrownBall(*o);
    }
  }
  ReturnToPool();
}

void ObjAttackFireOrb::OnDisabled() {
  ReturnToEffectPool(_line);
  _line = nullptr;
}

}  // namespace torvik
