// Flash reduction: a blow still shows, with a softer white flash and less red.
#include <gtest/gtest.h>

#include <algorithm>

#include "../GameHarness.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameController.h"
#include "game/fighters/AnimController.h"
#include "game/fighters/PlayerController.h"

namespace torvik::testing {
namespace {

struct HitLook {
  float PeakFlash = 0;   // the white flash's strongest alpha
  float LeastGreen = 1;  // how far the tint went towards red
  float FlashAfter = 1;  // the flash once the blow is over
};

HitLook HitWith(float flashStrength) {
  GameBootOptions o;
  o.EnemyCount = 1;
  GameHarness h(o);
  h.Tick();
  h.World().Controller->FlashStrength = flashStrength;
  AnimController& anim = *h.Player().AnimController;
  auto* renderer = anim.Anim->GetGameObject().GetComponent<eng::SkeletonRenderer>();
  HitLook look;
  if (!renderer) return look;
  anim.RunHitColor();
  for (int i = 0; i < 30; ++i) {
    look.PeakFlash = std::max(look.PeakFlash, renderer->Flash.a);
    look.LeastGreen = std::min(look.LeastGreen, anim.Anim->Tint().g);
    h.Tick();
  }
  look.FlashAfter = renderer->Flash.a;
  return look;
}

TEST(FlashReduction, SoftensTheHitFlashAndTheRed) {
  const HitLook full = HitWith(1);
  const HitLook reduced = HitWith(GameController::kReducedFlash);
  EXPECT_GT(full.PeakFlash, 0.2f);
  EXPECT_LT(full.LeastGreen, 0.2f);
  EXPECT_NEAR(reduced.PeakFlash, full.PeakFlash * GameController::kReducedFlash, 0.02f);
  EXPECT_GT(reduced.PeakFlash, 0) << "the blow still shows";
  EXPECT_GT(reduced.LeastGreen, 0.5f) << "far less red";
  EXPECT_NEAR(full.FlashAfter, 0, 1e-4f) << "the flash is gone after the blow";
  EXPECT_NEAR(reduced.FlashAfter, 0, 1e-4f);
}

}  // namespace
}  // namespace torvik::testing
