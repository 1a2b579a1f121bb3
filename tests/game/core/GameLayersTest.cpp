#include <gtest/gtest.h>

#include "engine/physics/LayerMask.h"
#include "engine/physics/Layers.h"
#include "game/core/GameConfig.h"

namespace torvik {
namespace {

// The engine numbers layers; the fight's names for its own come from the game.
TEST(GameLayers, TheFightNamesThePlayerAndEnemyLayers) {
  eng::Layers::ResetNames();
  EXPECT_EQ(eng::Layers::NameToLayer("Player"), -1);
  GameConfig::NameLayers();
  EXPECT_EQ(eng::Layers::LayerToName(8), "Player");
  EXPECT_EQ(eng::Layers::LayerToName(9), "Enemy");
  EXPECT_EQ(eng::Layers::NameToLayer("Player"), GameConfig::PlayerLayer);
  EXPECT_EQ(eng::Layers::NameToLayer("Enemy"), GameConfig::EnemyLayer);
  EXPECT_EQ(eng::LayerMask::GetMask({"Player", "Enemy"}),
            eng::LayerMask::Of({GameConfig::PlayerLayer, GameConfig::EnemyLayer}));
  EXPECT_EQ(eng::Layers::NameToLayer("Water"), 4);  // the engine's own names stay
}

}  // namespace
}  // namespace torvik
