#include "game/fighters/FighterBrain.h"

#include "engine/scene/GameObject.h"
#include "game/fighters/BaseEnemy.h"

namespace torvik {

void FighterBrain::OnCreated() {
  if (!_asset) return;
  _tree = std::make_unique<eng::BehaviorTree>(_asset);
  _tree->SetOwner<BaseEnemy>(GetGameObject().GetComponent<BaseEnemy>());
}

void FighterBrain::OnEnabled() {
  // A fighter back from the pool (or revived) starts its tree from the root.
  if (_tree) _tree->Restart();
}

void FighterBrain::OnUpdate() {
  if (_tree) _tree->Tick();
}

void FighterBrain::OnDisabled() {
  if (_tree) _tree->Restart();
}

}  // namespace torvik
