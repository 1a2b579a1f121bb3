#pragma once
// Runs a big boss's behaviour tree once per frame while the boss is alive: an exploding boss
// does nothing more.
#include <memory>

#include "engine/bt/BehaviorTree.h"
#include "engine/scene/Component.h"

namespace eng {
class TreeAsset;
}

namespace torvik {

class BaseBigBoss;

class BigBossBrain : public eng::Component {
 public:
  explicit BigBossBrain(std::shared_ptr<const eng::TreeAsset> asset) : _asset(std::move(asset)) {}
  eng::BehaviorTree* Tree() const { return _tree.get(); }

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnUpdate() override;
  void OnDisabled() override;

 private:
  std::shared_ptr<const eng::TreeAsset> _asset;
  std::unique_ptr<eng::BehaviorTree> _tree;
  BaseBigBoss* _boss = nullptr;
};

}  // namespace torvik
