// The player is never lost behind a bigger body: while a fighter nearer the camera stands over
// him, his outline is drawn through it, and it goes once he is in the clear.
#include <gtest/gtest.h>

#include "../GameHarness.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/fighters/AnimController.h"
#include "game/fighters/Enemy.h"
#include "game/fighters/PlayerController.h"

namespace torvik::testing {
namespace {

TEST(PlayerSilhouette, ShowsWhileAnEnemyInFrontCoversHimAndGoesWhenHeIsClear) {
  GameBootOptions o;
  o.EnemyCount = 1;
  GameHarness h(o);
  h.Tick();
  PlayerController& p = h.Player();
  Enemy& e = h.EnemyAt(0);
  auto* renderer = p.AnimController->Anim->GetGameObject().GetComponent<eng::SkeletonRenderer>();
  ASSERT_NE(renderer, nullptr);
  struct Case {
    eng::Vec3 Enemy;
    bool IsShown;
    const char* What;
  };
  const Case cases[] = {
      {{0.2f, -0.5f, 0}, true, "in front, over him"},
      {{0.2f, 0.5f, 0}, false, "behind him"},
      {{3, -0.5f, 0}, false, "in front but well beside him"},
      {{-0.3f, -0.3f, 0}, true, "in front again"},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < 20; ++i) {
      p.SetPosition({0, 0, 0});
      e.SetPosition(c.Enemy);
      h.Tick();
    }
    if (c.IsShown)
      EXPECT_GT(renderer->Silhouette.a, 0.3f) << c.What;
    else
      EXPECT_EQ(renderer->Silhouette.a, 0) << c.What;
  }
}

}  // namespace
}  // namespace torvik::testing
