#pragma once
// What a booted game keeps loaded: the catalogues, the skeletons, the trees and the templates
// the pools build from. Lives on the managers' object as long as the scene.
#include <memory>

#include "engine/bt/TaskRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "game/bosses/BossTemplates.h"
#include "game/fighters/FighterTemplates.h"
#include "game/levels/LevelCatalog.h"
#include "game/profile/Catalog.h"
#include "game/skills/SkillTemplates.h"

namespace torvik {

struct GameAssets : public eng::Component {
  Catalog Catalogue;
  FighterAssets Fighters;
  eng::TaskRegistry Tasks;
  // The projectiles of the big moves; pools tell templates apart by address, so they stay here.
  SkillTemplates Skills;
  eng::ObjectTemplate PlayerTemplate, EnemyTemplate, IndicatorTemplate;
  // Story levels: the campaign, the boss aura and one enemy and one boss template per kind.
  LevelCatalog Levels;
  std::shared_ptr<const eng::SkeletonData> BossAura;
  std::vector<eng::ObjectTemplate> EnemyKinds, BossKinds;
  // The big bosses of the story, their projectiles and effects.
  BossTemplates BigBosses;
};

}  // namespace torvik
