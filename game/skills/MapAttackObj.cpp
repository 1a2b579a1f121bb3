/*
 * Places a launcher beyond one screen edge and holds it at a fixed horizontal distance from the
 * camera until it goes back to its pool. Init has to come after enabling, because OnEnabled clears
 * the placed flag; it then starts the deriving class's AttackRoutine, which calls on the helpers
 * here for its warning and its return.
 */
#include "game/skills/MapAttackObj.h"

#include "engine/camera/CameraController.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "game/core/EffectManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameController.h"
#include "game/core/GameHelper.h"
#include "game/core/GamePool.h"
#include "game/fighters/PlayerController.h"
#include "game/skills/HazardTrace.h"

namespace torvik {

float MapAttackObj::CameraX() {
  auto* gc = GameController::Instance;
  return gc && gc->Camera() ? gc->Camera()->Camera().Position.x : 0.f;
}

void MapAttackObj::Init(bool isFromLeft) {
  _isFromLeft = isFromLeft;
  const float camX = CameraX();
  const float edge = GameConfig::CamWidth + EdgeMargin;
  // For example, with the camera at 10 and a CamWidth of 8, the left start is x 1 and the right
  // start x 19.
  const float x = isFromLeft ? camX - edge : camX + edge;
  // Read once, so the launcher keeps this height even if the player moves up or down later.
  const float playerY =
      PlayerController::Instance ? PlayerController::Instance->GetTransform().Position().y : 0.f;
  eng::Transform& t = GetTransform();
  t.SetPosition({x, playerY + 1, 0});
  _offset = {x - camX, 0, 0};
  GameHelper::OrderByY(t);
  _isPlaced = true;
  _age = 0;
  HazardTrace::Spawned(GetGameObject(), isFromLeft ? "from_left" : "from_right", t.Position());
  StartRoutine(AttackRoutine());
}

void MapAttackObj::OnUpdate() {
  if (!_isPlaced) return;
  _age += GetScene().Time().DeltaTime();
  eng::Transform& t = GetTransform();
  const eng::Vec3 p = t.Position();
  t.SetPosition({CameraX() + _offset.x, p.y, p.z});
}

eng::GameObject* MapAttackObj::ShowWarning(const eng::ObjectTemplate& recipe, float life) {
  auto* em = EffectManager::Instance;
  if (!em) return nullptr;
  eng::GameObject* o = em->GetAutoDespawnEffect(recipe, life);
  if (!o) return nullptr;
  o->SetParent(&GetGameObject(), false);
  // From the right Side() is -1, which puts the warning 2 units to the left and mirrors it.
  o->GetTransform().SetLocalPosition({WarningOffset * Side(), 0, -0.01f});
  o->GetTransform().SetLocalScale({Side(), 1, 1});
  HazardTrace::Warning(GetGameObject(), o->GetTransform().Position());
  return o;
}

void MapAttackObj::ReturnToEffectPool(eng::GameObject* effect) {
  // The effect has a lifetime of its own and may already be back in the pool, so only one still
  // spawned is returned.
  if (effect && GamePool::EffectPool && GamePool::EffectPool->IsSpawned(effect))
    GamePool::EffectPool->Despawn(effect);
}

void MapAttackObj::ReturnToPool() {
  eng::GameObject& o = GetGameObject();
  // An inactive launcher is left alone, so a repeated call neither traces a second removal nor
  // returns it twice.
  if (!o.IsActiveInHierarchy()) return;
  _isPlaced = false;
  HazardTrace::Removed(o);
  GamePool::ReturnOrDestroy(o);
}

}  // namespace torvik
