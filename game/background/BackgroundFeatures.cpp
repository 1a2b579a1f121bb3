/*
 * Passes the level's background index and big-boss flag to the current builder; without a builder
 * or level data it does nothing, and a failed load only logs a warning.
 */
#include "game/background/BackgroundFeatures.h"

#include "engine/platform/Log.h"
#include "game/background/BackgroundBuilder.h"
#include "game/core/FightLevel.h"
#include "game/core/LevelInfor.h"

namespace torvik {

void BackgroundFeatures::LoadBackground(FightLevel& level) {
  BackgroundBuilder* builder = BackgroundBuilder::Instance;
  if (!builder || !level.CurLevelInfor) return;
  std::string error;
  if (!builder->LoadBackground(level.CurLevelInfor->BackgroundIndex, level.CurLevelInfor->IsBigBoss,
                               error))
    eng::Log::Warn("background: " + error);
}

}  // namespace torvik
