#pragma once
// The enemy and boss templates of the story waves, one of each per enemy kind (Enemy1 to
// Enemy10): hit points that grow with the kind (data/enemies/kinds.json), a look of its own, the
// kind's behaviour tree (data/bt/enemy_NN.json, boss_NN.json) and, for bosses, the boss bar and
// the boss aura.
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
  static constexpr const char* kTuningFile = "enemies/kinds.json";
  // Reads the tuning of every kind, Enemy1 first, from `dataDir` + kTuningFile. A file that is
  // missing, not JSON, or wrong in a field gives false and errors "file: /json/pointer: what".
  static bool LoadTunings(const std::string& dataDir, std::vector<EnemyKindTuning>& out,
                          std::vector<std::string>& errors);
  // The same from text in memory; `source` names it in the errors.
  static bool ParseTunings(const std::string& text, const std::string& source,
                           std::vector<EnemyKindTuning>& out, std::vector<std::string>& errors);
  // "bt/enemy_01.json" for kind 0; "bt/boss_01.json" for its boss.
  static std::string TreeFile(int kind, bool isBoss);

  // Builds the templates into `enemies` and `bosses`. A kind whose tree file is missing or
  // refused runs `fallbackTree` instead, with a warning in the log naming the file. A refused
  // tuning file gives false and its first fault in `error`.
  static bool Build(const FighterAssets& base, const std::string& dataDir, eng::TreeLoader& loader,
                    std::shared_ptr<const eng::SkeletonData> aura,
                    std::vector<eng::ObjectTemplate>& enemies,
                    std::vector<eng::ObjectTemplate>& bosses, std::string& error);

  // An enemy placed by a map feature (sitting groups, side walkers): the first kind's body
  // and hit points, a random enemy look, IsReadyOnMap set (it counts for the level, not for
  // the wave), and the tree in `treeFile` (data/bt/...), which starts with its entrance task.
  // A missing or refused tree falls back to the standing tree, with a warning; a refused tuning
  // file leaves it the default hit points, with an error in the log.
  static eng::ObjectTemplate MapEnemy(const FighterAssets& base, const std::string& dataDir,
                                      eng::TreeLoader& loader, const std::string& treeFile,
                                      const std::string& name);
};

}  // namespace torvik
