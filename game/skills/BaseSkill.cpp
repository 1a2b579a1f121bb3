#include "game/skills/BaseSkill.h"

#include <algorithm>

#include "engine/camera/CameraController.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/GameConfig.h"
#include "game/core/GameController.h"
#include "game/core/GamePool.h"
#include "game/fighters/PlayerController.h"
#include "game/skills/SkillSeams.h"
#include "game/skills/SkillTrace.h"

namespace torvik {

namespace {
// Shared scratch of the queries: skills run one at a time on the main thread.
std::array<eng::BoxCollider2D*, 32> gColliders{};
std::array<BaseCharacter*, 32> gTargets{};
}  // namespace

void BaseSkill::StartSkill(BaseEnemy* owner) {
  Owner = owner;
  _owner.Set(owner);
}

double BaseSkill::Now() const { return GetScene().Time().Time(); }
float BaseSkill::DeltaTime() const { return GetScene().Time().DeltaTime(); }

float BaseSkill::CameraX() const {
  auto* gc = GameController::Instance;
  if (gc && gc->Camera()) return gc->Camera()->Camera().Position.x;
  return GetTransform().Position().x;
}

float BaseSkill::UltimateDamage() const {
  BaseEnemy* o = GetOwner();
  return o ? static_cast<float>(o->GetUltimateDam()) : DefaultDam;
}

std::span<BaseCharacter* const> BaseSkill::FindTargets(eng::Vec2 center, eng::Vec2 size,
                                                       float angle) {
  auto* world = GetScene().GetSystem<eng::PhysicsWorld>();
  if (!world) return {};
  int n = world->OverlapBox(center, size, angle, eng::ContactFilter2D::ForLayers(TargetMask),
                            gColliders);
  std::size_t count = 0;
  for (int i = 0; i < n; ++i) {
    auto* ch = gColliders[static_cast<std::size_t>(i)]
                   ->GetGameObject()
                   .GetComponentInParent<BaseCharacter>();
    // A fighter already dead takes no further blows.
    if (!ch || ch->IsDead || ch->GetGameObject().GetComponent<BaseSkill>()) continue;
    if (std::find(gTargets.begin(), gTargets.begin() + static_cast<std::ptrdiff_t>(count), ch) !=
        gTargets.begin() + static_cast<std::ptrdiff_t>(count))
      continue;
    gTargets[count++] = ch;
  }
  return {gTargets.data(), count};
}

bool BaseSkill::Strike(BaseCharacter& victim, float dam, bool isKnock, eng::Vec3 point, int tick) {
  // A player lying on the ground (or getting up from it, or reviving) can neither guard nor step
  // out of a beam: ticks pass over it until it stands again, as blows do. Without this a beam
  // knocked a downed player down again on every tick of its five seconds (~450 HP from one beam).
  if (auto* p = dynamic_cast<PlayerController*>(&victim);
      p && (p->IsKnowdown || p->IsKnowdown2 || p->IsRevive))
    return false;
  SkillTrace::Tick(GetGameObject(), victim, tick, dam, isKnock);
  victim.TakeDam(dam, isKnock, point, &GetTransform(), DamSource::UltimateDam);
  return true;
}

void BaseSkill::CheckFireBall(eng::Vec2 center, eng::Vec2 boxSize, float angleDegrees,
                              bool isKnock) {
  if (!SkillSeams::IsBigBallLevel() || !GameConfig::Instance) return;
  auto* world = GetScene().GetSystem<eng::PhysicsWorld>();
  if (!world) return;
  std::array<eng::BoxCollider2D*, 1> found{};
  auto filter = eng::ContactFilter2D::ForLayers(GameConfig::Instance->BigBallMask, true);
  if (world->OverlapBox(center, boxSize, angleDegrees, filter, found) > 0 &&
      SkillSeams::OnHitBigBall)
    SkillSeams::OnHitBigBall(*found[0], Power, isKnock);
}

void BaseSkill::CheckHitBarrell(eng::Vec2 center, eng::Vec2 boxSize) {
  if (!GameConfig::Instance || !BaseEnemy::OnHitBox) return;
  auto* world = GetScene().GetSystem<eng::PhysicsWorld>();
  if (!world) return;
  auto filter = eng::ContactFilter2D::ForLayers(GameConfig::Instance->BarrelMask, true);
  int n = world->OverlapBox(center, boxSize, 0, filter, gColliders);
  for (int i = 0; i < n; ++i)
    BaseEnemy::OnHitBox(*gColliders[static_cast<std::size_t>(i)], 5, GetTransform());
}

void BaseSkill::RemoveSkill() {
  eng::GameObject& o = GetGameObject();
  if (!o.IsActiveInHierarchy()) return;
  SkillTrace::Removed(o);
  for (eng::ObjectPool* pool : {GamePool::ObjPool, GamePool::EffectPool, GamePool::BulletPool}) {
    if (pool && pool->IsSpawned(&o)) {
      pool->Despawn(&o);
      return;
    }
  }
  GetScene().Destroy(&o);
}

}  // namespace torvik
