/*
 * Drops a fire ball along a straight line onto a marked spot. Init computes the spot, places the
 * marker and makes the ball live; OnUpdate then moves it until it lands, touches the player or
 * gets lost. After a landing the ball is no longer live but lingers briefly before it returns to
 * the pool, while a touch returns it at once. The marker belongs to the ball and is released on
 * every one of these ways out.
 */
#include "game/hazards/FireBulletFalling.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/camera/CameraController.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "game/core/EffectManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameController.h"
#include "game/core/GameHelper.h"
#include "game/core/GamePool.h"
#include "game/fighters/PlayerController.h"
#include "game/skills/HazardTrace.h"

namespace torvik {

namespace {
// Shared by all balls and overwritten by each contact query; a query can report at most four
// colliders.
std::array<eng::BoxCollider2D*, 4> gFallFound{};
constexpr float kDegreesPerRadian = 57.29578f;

float CameraX() {
  auto* gc = GameController::Instance;
  return gc && gc->Camera() ? gc->Camera()->Camera().Position.x : 0.f;
}
}  // namespace

// Follows the line down to landY. From (2, 8) along (1, -2) to height 0, x is 2 + (-8) * 1 / -2 =
// 6. A level direction would divide by zero, so it keeps the starting x.
eng::Vec3 FireBulletFalling::LandingSpot(eng::Vec3 position, float landY, eng::Vec3 d) {
  float x = position.x;
  if (d.x != 0 && d.y != 0) x = position.x + (landY - position.y) * d.x / d.y;
  return {x, landY, 0};
}

// Init has to follow before the next update: a ball that is not live counts as landed and goes
// back once _endTime is old enough.
void FireBulletFalling::OnEnabled() {
  _isLive = false;
  curSpeed = moveSpeed;
  _warningDamage = {};
}

void FireBulletFalling::OnDisabled() { ReleaseWarning(); }

eng::GameObject* FireBulletFalling::WarningMarker() const { return _warningDamage.Get(); }

void FireBulletFalling::Init(eng::Vec3 position, float landY, eng::Vec3 d) {
  eng::Transform& t = GetTransform();
  t.SetPosition(position);
  direct = d;
  minY = landY;
  _isLive = true;
  curSpeed = moveSpeed;
  _startY = position.y;
  _spot = LandingSpot(position, landY, d);
  ReleaseWarning();
  if (auto* em = EffectManager::Instance)
    if (eng::GameObject* marker = em->CreateWarningDamage(_spot, WarningLife)) {
      GameHelper::OrderByY(marker->GetTransform());
      marker->GetTransform().SetLocalScale({0.4f, 0.4f, 1});
      if (GamePool::EffectPool) _warningDamage = GamePool::EffectPool->RefOf(marker);
    }
  // The picture leans along the fall, its flame trailing behind.
  if (Picture) {
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    // The angle is measured from the x axis: (1, -1) gives -45 degrees. A zero direction is drawn
    // as pointing straight down.
    Picture->SetLocalRotation(len > 0 ? std::atan2(d.y, d.x) * kDegreesPerRadian : -90.f);
  }
  HazardTrace::Spawned(GetGameObject(), "falling_fire", position);
  HazardTrace::Warning(GetGameObject(), _spot);
}

// May be called repeatedly, as the reference is emptied each time. The IsSpawned test keeps a
// marker that already went back from being despawned twice.
void FireBulletFalling::ReleaseWarning() {
  if (eng::GameObject* marker = _warningDamage.Get())
    if (GamePool::EffectPool && GamePool::EffectPool->IsSpawned(marker))
      GamePool::EffectPool->Despawn(marker);
  _warningDamage = {};
}

void FireBulletFalling::OnUpdate() {
  const float dt = GetScene().Time().DeltaTime();
  eng::Transform& t = GetTransform();
  if (!_isLive) {
    if (GetScene().Time().Time() - _endTime > LandedLinger) ReturnToPool();
    return;
  }
  // The direction is not normalised, so its length multiplies the speed.
  t.SetPosition(t.Position() + direct * (curSpeed * dt));
  curSpeed += dt;
  // The marker grows as the ball comes down on it.
  if (eng::GameObject* marker = _warningDamage.Get()) {
    const float fall = std::max(0.01f, _startY - minY);
    // A fall from 8 to 0 that has reached 2 is 0.75 done, giving a scale of 0.4 + 0.8 * 0.75 = 1.
    // The 0.01 floor avoids dividing by zero.
    const float done = std::clamp((_startY - t.Position().y) / fall, 0.f, 1.f);
    const float s = 0.4f + 0.8f * done;
    marker->GetTransform().SetLocalScale({s, s, 1});
  }
  // Tested before contact, so a ball that passes its landing height in this frame no longer burns
  // the player.
  if (t.Position().y < minY) {
    MakeDamage();
    return;
  }
  const eng::Vec3 p = t.Position();
  if (std::abs(p.x - CameraX()) > LostDistance || p.y > minY + LostDistance) {
    // It can never land: taken away, marker and all.
    ReleaseWarning();
    _isLive = false;
    ReturnToPool();
    return;
  }
  CheckContact();
}

void FireBulletFalling::CheckContact() {
  PlayerController* player = PlayerController::Instance;
  auto* world = GetScene().GetSystem<eng::PhysicsWorld>();
  if (!player || !world || player->IsDead) return;
  const auto filter =
      eng::ContactFilter2D::ForLayers(eng::LayerMask::Of({GameConfig::PlayerLayer}));
  const int n = world->OverlapBox(GetTransform().Position().XY(), boxSize, 0, filter, gFallFound);
  for (int i = 0; i < n; ++i) {
    // The collider may sit on a child object, hence the search up through the parents. Returning
    // after the first match keeps a player with several colliders from being burnt twice.
    if (gFallFound[static_cast<std::size_t>(i)]
            ->GetGameObject()
            .GetComponentInParent<PlayerController>() != player)
      continue;
    HazardTrace::Hit(GetGameObject(), *player, Damage);
    player->TakeDam(Damage, false, {0, 0, 0}, &GetTransform(), DamSource::NormalDam);
    Explosive();
    return;
  }
}

// Deals no damage: it ends the fall, frees the marker, starts the linger clock and shows the
// splash.
void FireBulletFalling::MakeDamage() {
  ReleaseWarning();
  _isLive = false;
  _endTime = GetScene().Time().Time();
  if (exposiveEffect && GamePool::Instance)
    if (eng::GameObject* fx = GamePool::Instance->SpawnEffect(*exposiveEffect, LandingEffectLife,
                                                              GetTransform().Position())) {
      // Its picture is a splash already seen lying on the ground.
      GameHelper::OrderByY(fx->GetTransform());
    }
}

void FireBulletFalling::Explosive() {
  MakeDamage();
  ReturnToPool();
}

void FireBulletFalling::ReturnToPool() {
  eng::GameObject& o = GetGameObject();
  if (!o.IsActiveInHierarchy()) return;
  HazardTrace::Removed(o);
  GamePool::ReturnOrDestroy(o);
}

}  // namespace torvik
