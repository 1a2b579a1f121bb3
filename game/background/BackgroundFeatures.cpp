#include "game/background/BackgroundFeatures.h"

#include "engine/platform/Log.h"
#include "game/background/BackgroundBuilder.h"
#include "game/core/LevelManager.h"

namespace torvik {

void BackgroundFeatures::LoadBackground(LevelManager& level) {
  BackgroundBuilder* builder = BackgroundBuilder::Instance;
  if (!builder || !level.CurLevelInfor) return;
  std::string error;
  if (!builder->LoadBackground(level.CurLevelInfor->BackgroundIndex, level.CurLevelInfor->IsBigBoss,
                               error))
    eng::Log::Warn("background: " + error);
}

}  // namespace torvik
