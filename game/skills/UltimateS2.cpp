/*
 * Fires pooled bullets around the owner from a routine. StartSkill picks the pattern, and the
 * routine calls Shoot, which spawns a bullet, arms it, aims it and records it in the trace.
 */
#include "game/skills/UltimateS2.h"

#include <cmath>
#include <numbers>

#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameHelper.h"
#include "game/core/GamePool.h"
#include "game/skills/Bullet.h"
#include "game/skills/SkillTrace.h"

namespace torvik {

void UltimateS2::Shoot(float dam, bool isTurned, float angleDegrees) {
  BaseEnemy* owner = GetOwner();
  if (!owner || !Prefab || !GamePool::ObjPool) return;
  float r1 = GameHelper::GetRandom1(-0.5f, 0.5f);
  float r2 = GameHelper::GetRandom1(-0.5f, 0.5f);
  // The scatter is up to half a unit each way around a point one unit above the owner's position.
  eng::Vec3 at = owner->GetTransform().Position() + eng::Vec3{r1, r2 + 1, 0};
  eng::GameObject* o = GamePool::ObjPool->Spawn(*Prefab, at);
  if (!o) return;
  auto* b = o->GetComponent<Bullet>();
  if (!b) return;
  // Goes before the aiming, since it is given the owner's facing and a turned bullet then replaces
  // Direct.
  b->SetDam(dam, !owner->IsAI, at, owner->IsFacingLeft);
  if (isTurned) {
    float a = angleDegrees * std::numbers::pi_v<float> / 180.f;
    o->GetTransform().SetRotation(angleDegrees);
    o->GetTransform().SetLocalScale({1, 1, 1});
    b->Direct = eng::Vec3{std::cos(a), std::sin(a), 0}.Normalized();
  } else {
    b->UpdateScale();
  }
  SkillTrace::Spawned(*o, owner, at, dam, b->Direct);
}

void UltimateS2::StartSkill(BaseEnemy* owner) {
  BaseSkill::StartSkill(owner);
  // Ends the pattern of an earlier start, so a reused object never runs two at once.
  StopRoutine(_routine);
  switch (Type) {
    case EUltimateS2::Style1:
      // The object is passed as an argument because a coroutine keeps its parameters, while
      // captures would die with this temporary lambda.
      _routine = StartRoutine([](UltimateS2* self) -> eng::Routine {
        for (;;) {
          self->Shoot(10, false, 0);
          co_await eng::WaitSeconds{0.1f};
        }
      }(this));
      break;
    case EUltimateS2::Style2:
      _routine = StartRoutine([](UltimateS2* self) -> eng::Routine {
        for (int ring = 0; ring < 2; ++ring) {
          if (ring) co_await eng::WaitSeconds{0.1f};
          // Ring 0 goes from 0 to 324 degrees, ring 1 from 36 to 360: the same ten directions,
          // begun one step later.
          for (int k = 0; k < 10; ++k)
            self->Shoot(30, true, 36.f * static_cast<float>(k) + 36.f * static_cast<float>(ring));
        }
      }(this));
      break;
    case EUltimateS2::Style3:
      break;
  }
}

}  // namespace torvik
