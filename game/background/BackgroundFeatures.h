#pragma once
// The background step of a story level's loading: builds the level's background (and its
// big-boss mask) with the scene's background builder. Feature sets that bring more steps can
// derive from it and keep this one.
#include "engine/scene/Component.h"
#include "game/core/LevelFeatures.h"

namespace torvik {

class BackgroundFeatures : public eng::Component, public LevelFeatures {
 public:
  void LoadBackground(FightLevel& level) override;
};

}  // namespace torvik
