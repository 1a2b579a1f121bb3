/*
 * Plays the revival while the player's IsRevive flag is up: the first tick starts the aura and the
 * growth, a one-second countdown follows, and the last tick puts the effects away and lowers the
 * flag, without which the revival would start over.
 */
#include "game/actions/ReviveAction.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/fighters/AnimController.h"
#include "game/fighters/PlayerController.h"

namespace torvik {

void ReviveAction::OnStart() {
  IsRunning = false;
  Player = PlayerController::Instance;
}

eng::TaskStatus ReviveAction::OnUpdate() {
  if (!Player || !Player->IsRevive) return eng::TaskStatus::Failure;
  Owner->IsTakeDam = false;
  if (!IsRunning) {
    IsRunning = true;
    IsTransform = false;
    Duration = 1;
    if (Owner->EffectActiveSuper) Owner->EffectActiveSuper->SetActive(true);
    Owner->RunActiveSuper();
    eng::Transform* t = &Owner->GetTransform();
    Owner->GetScene()
        .Tweens()
        .Vector(t->LocalScale(), {1.3f, 1.3f, 1.3f}, 0.8f,
                [t](eng::Vec3 s) { t->SetLocalScale(s); })
        .SetTarget(t);
    if (Player->Shadow) Player->Shadow->SetActive(true);
    return eng::TaskStatus::Running;
  }
  if (Duration > 0) {
    Duration -= DeltaTime();
    // The change of form waits until the 0.8 s growth is due to be over. It is tested after the
    // subtraction, so a long tick that takes Duration from 0.3 to -0.1 still makes it, and
    // IsTransform keeps it to one time.
    if (!IsTransform && Duration <= 0.2f) {
      Player->SetToMonkey();
      IsTransform = true;
    }
    return eng::TaskStatus::Running;
  }
  Owner->StopActiveSuper();
  if (Owner->EffectActiveSuper) Owner->EffectActiveSuper->SetActive(false);
  Player->IsRevive = false;
  Owner->AnimController->SetNormalAttackInfor(Owner->CharacterInfor);
  if (Owner->AnimController->Anim)
    Owner->AnimController->Anim->GetSkeleton().SetAttachment(CharacterAttackment::kApeTailSlot,
                                                             CharacterAttackment::kApeTail);
  IsRunning = false;
  return eng::TaskStatus::Success;
}

}  // namespace torvik
