// Damage numbers stay readable in a crowd: one landing where another is still rising is lifted
// clear of it, and a spot is free again once its number has risen away.
#include <gtest/gtest.h>

#include "../GameHarness.h"
#include "engine/scene/GameObject.h"
#include "game/core/EffectManager.h"

namespace torvik::testing {
namespace {

TEST(DamageNumbers, ANumberLandingOnARisingOneIsLiftedAboveItAndASpotFreesAfterward) {
  GameBootOptions o;
  o.EnemyCount = 0;
  GameHarness h(o);
  h.Tick();
  EffectManager& em = *EffectManager::Instance;
  auto spawnY = [&](eng::Vec3 at) {
    eng::GameObject* n = em.SpawnScoreUp(at, 8);
    EXPECT_NE(n, nullptr);
    return n ? n->GetTransform().Position().y : -100.f;
  };
  const eng::Vec3 at{2, 2.3f, 0};
  const float first = spawnY(at);
  EXPECT_FLOAT_EQ(first, at.y);
  const float second = spawnY(at + eng::Vec3{0.2f, 0, 0});  // the fighter beside, same frame
  EXPECT_GT(second, first + 0.3f);
  const float third = spawnY(at);
  EXPECT_GT(third, second + 0.3f) << "a third climbs over both";
  EXPECT_FLOAT_EQ(spawnY(at + eng::Vec3{3, 0, 0}), at.y) << "far along the strip: its own spot";
  h.Tick(30);  // half a second: the numbers have risen away
  EXPECT_FLOAT_EQ(spawnY(at), at.y);
}

}  // namespace
}  // namespace torvik::testing
