#pragma once
// The big bosses' templates built from data: the bosses themselves (body, skeleton, HP, tree,
// projectile and launch point), their projectiles (the ape's boulder and its burst, the Skith's
// claw and its ground crack, the Pudra's bolt group and its flash) and the final explosion.
// Pools tell templates apart by address, so the set lives as long as the pools.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "game/bosses/BigBossCatalog.h"

namespace eng {
class SkeletonData;
class SkeletonLoader;
class TreeAsset;
class TreeLoader;
}  // namespace eng

namespace torvik {

struct BossTemplates {
  // In BigBossType order, then any extra bosses of the catalogue.
  std::vector<eng::ObjectTemplate> BigBossPrefabs;
  eng::ObjectTemplate Boulder, BoulderBurst, Claw, Lightning, LightningFlash, Explosion;
  BigBossCatalog Catalog;

  // Reads the catalogue, the trees and the skeletons under `dataDir`; false with the first
  // fault (file, JSON path, what is wrong) in `error`.
  bool Build(const std::string& dataDir, eng::TreeLoader& loader, eng::SkeletonLoader& skeletons,
             std::string& error);
  // The boss template of a level's BigBossType; null when there is none.
  const eng::ObjectTemplate* Of(BigBossType type) const;
  // The boulder's and claw's own skeletons, shared by every instance.
  std::shared_ptr<const eng::SkeletonData> BulletSkeleton;
  // The flaming aura a boss on a fighter's skeleton burns in, so it reads as more than a
  // fighter; set before Build (none leaves it out).
  std::shared_ptr<const eng::SkeletonData> Aura;

 private:
  eng::ObjectTemplate BossTemplate(const BigBossInfor& infor,
                                   std::shared_ptr<const eng::SkeletonData> skeleton,
                                   std::shared_ptr<const eng::TreeAsset> tree) const;
  void BuildBullets();
};

}  // namespace torvik
