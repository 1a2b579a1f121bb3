/*
 * Rolls a barrel leftward until one of three things ends it: a blow, contact with the player, or
 * falling too far behind the camera. Each ending clears `_isLive` before anything else and gives
 * the barrel back to its pool, so a later call in the same frame finds it dead and does nothing.
 * Coins drop only for a blow.
 */
#include "game/hazards/RollBarrel.h"

#include <array>
#include <cmath>

#include "engine/camera/CameraController.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameConfig.h"
#include "game/core/GameController.h"
#include "game/core/GameReferences.h"
#include "game/fighters/PlayerController.h"

namespace torvik {

namespace {
std::array<eng::BoxCollider2D*, 4> gRollFound{};
}

void RollBarrel::TakeDam(float dam, eng::Transform& damSource) {
  (void)dam, (void)damSource;
  // Any blow breaks it, but only once: a combo hit and a skill tick may land in one frame.
  if (!_isLive) return;
  _isLive = false;
  ShowHitBox();
  if (auto* refs = GameReferences::Instance)
    for (int i = 0; i < CoinCount; ++i) Drop(refs->CoinItem, DropItemType::Coin);
  ReturnToPool();
}

void RollBarrel::OnUpdate() {
  if (!_isLive) return;
  eng::Transform& t = GetTransform();
  // The distance rolled is also the arc turned, so dx / Radius is the angle in radians and
  // 57.29578 makes it degrees: 0.045 units on a radius of 0.45 is 0.1 radian, about 5.7 degrees.
  const float dx = speed * GetScene().Time().DeltaTime();
  t.SetPosition(t.Position() - eng::Vec3{dx, 0, 0});
  // Rolling left turns it counter-clockwise.
  if (Picture && Radius > 0)
    Picture->SetLocalRotation(std::fmod(Picture->LocalRotation() + dx / Radius * 57.29578f, 360.f));
  auto* gc = GameController::Instance;
  const float camX = gc && gc->Camera() ? gc->Camera()->Camera().Position.x : 0.f;
  // Measured from the camera, or from x 0 when there is none. Returning here keeps a barrel
  // already given back from being tested for contact.
  if (t.Position().x < camX - 10) {
    _isLive = false;
    ReturnToPool();
    return;
  }
  CheckContact();
}

void RollBarrel::CheckContact() {
  PlayerController* player = PlayerController::Instance;
  auto* world = GetScene().GetSystem<eng::PhysicsWorld>();
  if (!player || !world || !Body) return;
  // The body box sits well above the ground, so an overlap alone does not show that both are on
  // the same line. Comparing the ground positions does, and it spares the query when they are far
  // apart.
  if (std::abs(player->GetTransform().Position().y - GetTransform().Position().y) > ReachDepth)
    return;
  const auto filter =
      eng::ContactFilter2D::ForLayers(eng::LayerMask::Of({GameConfig::PlayerLayer}));
  const int n = world->OverlapBox(Body->WorldCenter(), Body->WorldSize(), 0, filter, gRollFound);
  for (int i = 0; i < n; ++i) {
    if (gRollFound[static_cast<std::size_t>(i)]
            ->GetGameObject()
            .GetComponentInParent<PlayerController>() != player)
      continue;
    // Cleared before the player is hurt, so a blow on the barrel set off by that call can neither
    // break it nor drop coins.
    _isLive = false;
    player->TakeDam(ContactDamage, false, {1, 0, 0}, &GetTransform(), DamSource::NormalDam);
    ShowHitBox();
    ReturnToPool();
    return;
  }
}

}  // namespace torvik
