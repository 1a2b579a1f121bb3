/*
 * Decides whom a bullet hits and takes it out of play afterwards. A derived class moves the bullet
 * and then calls CheckEnter, which compares the fighters in the box with those of the previous
 * call and passes newcomers to OnEnter. A false result travels back up to say that the bullet was
 * removed, and the caller must then leave it alone.
 */
#include "game/skills/BaseBullet.h"

#include <algorithm>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameConfig.h"
#include "game/core/GamePool.h"
#include "game/fighters/BaseEnemy.h"
#include "game/skills/SkillTrace.h"

namespace torvik {

namespace {
std::array<eng::BoxCollider2D*, 16> gFound{};
}  // namespace

void BaseBullet::OnCreated() { trans = &GetTransform(); }

// A pooled bullet is enabled again for a new shot and must not remember the fighters of its last
// one.
void BaseBullet::OnEnabled() { _insideCount = 0; }

void BaseBullet::SetDam(float d, bool isPlayer, eng::Vec3 startPosition, bool isFacingLeft) {
  (void)isFacingLeft;
  GetTransform().SetPosition(startPosition);
  isPlayerBullet = isPlayer;
  dam = d;
  _insideCount = 0;
}

void BaseBullet::RemoveBullet() {
  eng::GameObject& o = GetGameObject();
  // A second call on a bullet already put away does nothing, so it cannot be despawned twice.
  if (!o.IsActiveInHierarchy()) return;
  SkillTrace::Removed(o);
  for (eng::ObjectPool* pool : {GamePool::ObjPool, GamePool::BulletPool}) {
    if (pool && pool->IsSpawned(&o)) {
      pool->Despawn(&o);
      return;
    }
  }
  GetScene().Destroy(&o);
}

void BaseBullet::SpawnBulletExplosive() {
  if (ExpPrefab && GamePool::Instance)
    GamePool::Instance->SpawnEffect(*ExpPrefab, 0.07f, GetTransform().Position());
}

bool BaseBullet::CheckEnter() {
  auto* world = GetScene().GetSystem<eng::PhysicsWorld>();
  if (!world) return true;
  int layer = isPlayerBullet ? GameConfig::EnemyLayer : GameConfig::PlayerLayer;
  auto filter = eng::ContactFilter2D::ForLayers(eng::LayerMask::Of({layer}));
  int n = world->OverlapBox(GetTransform().Position().XY(), boxSize, GetTransform().Rotation(),
                            filter, gFound);
  std::array<const BaseCharacter*, 6> now{};
  std::size_t nowCount = 0;
  for (int i = 0; i < n; ++i) {
    auto* c =
        gFound[static_cast<std::size_t>(i)]->GetGameObject().GetComponentInParent<BaseCharacter>();
    // A fighter with several colliders in the box is found once for each of them but counts once.
    if (!c || std::find(now.begin(), now.begin() + static_cast<std::ptrdiff_t>(nowCount), c) !=
                  now.begin() + static_cast<std::ptrdiff_t>(nowCount))
      continue;
    bool wasInside =
        std::find(_inside.begin(), _inside.begin() + static_cast<std::ptrdiff_t>(_insideCount),
                  c) != _inside.begin() + static_cast<std::ptrdiff_t>(_insideCount);
    if (nowCount < now.size()) now[nowCount++] = c;
    // The bullet is gone here, so the list of fighters inside no longer matters.
    if (!wasInside && !OnEnter(*c)) return false;
  }
  _inside = now;
  _insideCount = nowCount;
  return true;
}

bool BaseBullet::OnEnter(BaseCharacter& other) {
  eng::Vec3 p = GetTransform().Position();
  if (other.CharacterType == CharacterType::BigBoss) {
    SkillTrace::Tick(GetGameObject(), other, 1, dam, false);
    other.TakeDam(dam, false, {0, 0, 0}, &GetTransform(), DamSource::NormalDam);
    return true;
  }
  // The fighter is already noted as inside, so standing up within the box does not get it hit; it
  // has to leave and enter again.
  if (other.IsDead || other.IsKnowdown) return true;
  // The point of the blow lies behind the bullet, so the push goes along its flight.
  eng::Vec3 point = p + eng::Vec3{Direct.x < 0 ? 3.f : -3.f, 0, 0};
  SkillTrace::Tick(GetGameObject(), other, 1, dam, false);
  other.TakeDam(dam, false, point, &GetTransform(), DamSource::NormalSkillDam);
  SpawnBulletExplosive();
  RemoveBullet();
  return false;
}

}  // namespace torvik
