/*
 * Builds a behaviour tree for the boss on the same object, ticks it while the boss lives, and
 * restarts it on enable and disable so that no half-finished task carries over.
 */
#include "game/bosses/BigBossBrain.h"

#include "engine/scene/GameObject.h"
#include "game/bosses/BaseBigBoss.h"

namespace torvik {

void BigBossBrain::OnCreated() {
  _boss = GetGameObject().GetComponent<BaseBigBoss>();
  if (!_asset) return;
  _tree = std::make_unique<eng::BehaviorTree>(_asset);
  _tree->SetOwner<BaseBigBoss>(_boss);
}

void BigBossBrain::OnEnabled() {
  if (_tree) _tree->Restart();
}

void BigBossBrain::OnUpdate() {
  if (_tree && _boss && !_boss->IsDead) _tree->Tick();
}

void BigBossBrain::OnDisabled() {
  if (_tree) _tree->Restart();
}

}  // namespace torvik
