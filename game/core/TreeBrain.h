#pragma once
// Runs an owner's behaviour tree once per frame: the tree is built when the object is created,
// restarts from the root whenever the object is enabled or disabled (back from the pool, revived),
// and ticks only while the owner is awake to think.
#include <memory>

#include "engine/bt/BehaviorTree.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace eng {
class TreeAsset;
}

namespace torvik {

template <typename Owner>
class TreeBrain : public eng::Component {
 public:
  explicit TreeBrain(std::shared_ptr<const eng::TreeAsset> asset) : _asset(std::move(asset)) {}
  eng::BehaviorTree* Tree() const { return _tree.get(); }

 protected:
  // Whether the tree ticks this frame; the owner may be absent.
  virtual bool Thinks(const Owner* owner) const {
    (void)owner;
    return true;
  }

  void OnCreated() override {
    _owner = GetGameObject().template GetComponent<Owner>();
    if (!_asset) return;
    _tree = std::make_unique<eng::BehaviorTree>(_asset);
    _tree->template SetOwner<Owner>(_owner);
  }
  void OnEnabled() override {
    if (_tree) _tree->Restart();
  }
  void OnUpdate() override {
    if (_tree && Thinks(_owner)) _tree->Tick();
  }
  void OnDisabled() override {
    if (_tree) _tree->Restart();
  }

 private:
  std::shared_ptr<const eng::TreeAsset> _asset;
  std::unique_ptr<eng::BehaviorTree> _tree;
  Owner* _owner = nullptr;
};

}  // namespace torvik
