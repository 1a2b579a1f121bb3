#pragma once
// Recipes of the fighter objects (the player's and a normal enemy's) and of the three pick-ups.
#include <memory>

#include "engine/scene/Scene.h"

namespace eng {
class SkeletonData;
class TreeAsset;
}  // namespace eng

namespace torvik {

struct FighterAssets {
  std::shared_ptr<const eng::SkeletonData> Fighter, Kid, IceFx;
  std::shared_ptr<const eng::TreeAsset> PlayerTree, EnemyTree;
};

class FighterTemplates {
 public:
  static eng::ObjectTemplate Player(const FighterAssets& assets);
  static eng::ObjectTemplate Enemy(const FighterAssets& assets);
  static eng::ObjectTemplate Indicator();
  // Pick-ups (the DropItem of the given kind, falling under gravity, with a shadow).
  static eng::ObjectTemplate Coin();
  static eng::ObjectTemplate Hp();
  static eng::ObjectTemplate Stick();
};

}  // namespace torvik
