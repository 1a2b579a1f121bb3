/*
 * Targets the player at the start and turns hits into a sideways slide whose speed depends on who
 * struck and how.
 */
#include "game/bosses/BossPudra.h"

#include "engine/physics/Rigidbody2D.h"
#include "game/fighters/PlayerController.h"

namespace torvik {

void BossPudra::OnStart() { Target = PlayerController::Instance; }

void BossPudra::AfterHit(bool isFighterAttacker, bool isKnowdown, eng::Vec3 damDirect,
                         DamSource damSource) {
  if (!Rigid) return;
  float speed = 0;
  if (isFighterAttacker && damSource == DamSource::NormalDam)
    speed = isKnowdown ? KnockSlide : ComboSlide;
  else if (!isFighterAttacker && damSource == DamSource::UltimateDam)
    speed = UltimateSlide;
  if (speed == 0) return;
  // Away from the point of the blow.
  const bool toLeft = damDirect.x > GetTransform().Position().x;
  // A knockdown from x 5 on a boss at x 3 gives -6, a slide to the left; vertical speed is kept.
  Rigid->SetVelocity({toLeft ? -speed : speed, Rigid->Velocity().y});
}

}  // namespace torvik
