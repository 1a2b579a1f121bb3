#pragma once
// Runs a fighter's behaviour tree once per frame, after the fighter's own per-frame step.
#include <memory>

#include "engine/bt/BehaviorTree.h"
#include "engine/scene/Component.h"

namespace eng {
class TreeAsset;
}

namespace torvik {

class FighterBrain : public eng::Component {
 public:
  explicit FighterBrain(std::shared_ptr<const eng::TreeAsset> asset) : _asset(std::move(asset)) {}
  eng::BehaviorTree* Tree() const { return _tree.get(); }

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnUpdate() override;
  void OnDisabled() override;

 private:
  std::shared_ptr<const eng::TreeAsset> _asset;
  std::unique_ptr<eng::BehaviorTree> _tree;
};

}  // namespace torvik
