// Damage numbers stay readable in a crowd: one landing where another is still rising is lifted
// clear of it, and a spot is free again once its number has risen away; one of a fighter high on
// the strip stops under the HUD's bars.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../GameHarness.h"
#include "engine/render/DrawList.h"
#include "engine/scene/GameObject.h"
#include "game/core/EffectManager.h"
#include "game/core/GameController.h"
#include "game/core/HpUpEffect.h"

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

TEST(DamageNumbers, OneOfAFighterHighOnTheStripRisesNoHigherThanUnderTheHud) {
  GameBootOptions o;
  o.EnemyCount = 0;
  GameHarness h(o);
  h.Tick();
  const float hud = GameController::Instance->HudBottomAt(0);
  ASSERT_LT(hud, 100.f);
  // Where a number is drawn now.
  auto drawnY = [](HpUpEffect& n) {
    eng::DrawList list;
    n.Submit(list);
    EXPECT_EQ(list.Commands().size(), 1u);
    return list.Commands().size() == 1 ? list.Text(0).Anchor.y : 100.f;
  };
  struct Case {
    const char* Name;
    std::vector<float> SpawnY;  // blows in one frame at one spot
    bool IsAtTheBars;           // it rises up to the bars
  };
  const Case cases[] = {
      {"a fighter on the ground", {1.f}, false},
      {"a fighter high on the strip", {hud - 0.5f}, true},
      {"a spot already under the bars", {hud + 1.f}, true},
      {"three blows at once up high", {hud - 0.5f, hud - 0.5f, hud - 0.5f}, true}};
  float x = 0;
  for (const Case& c : cases) {
    std::vector<eng::GameObject*> numbers;
    for (float y : c.SpawnY) numbers.push_back(EffectManager::Instance->SpawnScoreUp({x, y, 0}, 8));
    x += 4;  // each case on its own spot
    std::vector<float> highest(numbers.size(), -100.f);
    for (int i = 0; i < 60; ++i, h.Tick()) {
      for (std::size_t k = 0; k < numbers.size(); ++k) {
        ASSERT_NE(numbers[k], nullptr) << c.Name;
        if (!numbers[k]->IsActiveSelf()) continue;
        HpUpEffect& n = *numbers[k]->GetComponent<HpUpEffect>();
        const float y = drawnY(n);
        highest[k] = std::max(highest[k], y);
        EXPECT_LE(y + n.Size * 0.5f, hud + 1e-4f) << c.Name;
      }
    }
    // Up high, each rises to the bars (a lifted one sooner) and rests there.
    for (float top : highest) {
      if (c.IsAtTheBars)
        EXPECT_GT(top, hud - 0.42f * 0.5f - 0.05f) << c.Name << ": it rises up to the bars";
      else
        EXPECT_LT(top, hud - 1.f) << c.Name << ": it rises freely";
    }
  }
}

}  // namespace
}  // namespace torvik::testing
