#pragma once
// The enemy and boss templates of the story waves, one of each per enemy kind (Enemy1 to
// Enemy10): hit points that grow with the kind, a look of its own, the kind's behaviour tree
// (data/bt/enemy_NN.json, boss_NN.json) and, for bosses, the boss bar and the boss aura.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "game/fighters/FighterTemplates.h"

namespace eng {
class TreeLoader;
class SkeletonData;
}  // namespace eng

namespace torvik {

struct EnemyKindTuning {
  float Hp = 100;
  float BossHp = 300;
  int LookIndex = 0;  // enemy catalogue entry (or fighter entry when IsFighterLook)
  bool IsFighterLook = false;
  int BossLookIndex = 13;  // fighter catalogue entry of the boss
};

class EnemyTemplates {
 public:
  static constexpr int kKindCount = 10;
  // The tuning of each kind, Enemy1 first.
  static const std::vector<EnemyKindTuning>& Tunings();
  // "bt/enemy_01.json" for kind 0; "bt/boss_01.json" for its boss.
  static std::string TreeFile(int kind, bool isBoss);

  // Builds the templates into `enemies` and `bosses`. A kind whose tree file is missing or
  // refused runs `fallbackTree` instead, with a warning in the log naming the file.
  static void Build(const FighterAssets& base, const std::string& dataDir, eng::TreeLoader& loader,
                    std::shared_ptr<const eng::SkeletonData> aura,
                    std::vector<eng::ObjectTemplate>& enemies,
                    std::vector<eng::ObjectTemplate>& bosses);

  // An enemy placed by a map feature (sitting groups, side walkers): the first kind's body
  // and hit points, a random enemy look, IsReadyOnMap set (it counts for the level, not for
  // the wave), and the tree in `treeFile` (data/bt/...), which starts with its entrance task.
  // A missing or refused tree falls back to the standing tree, with a warning.
  static eng::ObjectTemplate MapEnemy(const FighterAssets& base, const std::string& dataDir,
                                      eng::TreeLoader& loader, const std::string& treeFile,
                                      const std::string& name);
};

}  // namespace torvik
