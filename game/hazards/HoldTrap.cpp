/*
 * Runs a trap on two clocks that work together. OnUpdate counts up to the next strike and times
 * the strike animation, while the StrikeStep routine gives the warning and opens and closes the
 * strike area. While the area is live, each update looks for the player, and the striking part is
 * posed from the animation time.
 */
#include "game/hazards/HoldTrap.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "game/core/EffectManager.h"
#include "game/core/GameConfig.h"
#include "game/fighters/PlayerController.h"

namespace torvik {

namespace {
// Scratch space shared by all traps; its contents mean something only between a query and the loop
// that reads it.
std::array<eng::BoxCollider2D*, 4> gTrapFound{};
}

void HoldTrap::OnEnabled() {
  _anim = &NormalAnim;
  _animTime = 0;
  isAttacking = false;
  remainingTime = 0;
  // A random head start of up to half the period keeps traps enabled together from striking in
  // step. With a fireRate of 5, the first warning comes 2.5 to 5 seconds after enabling.
  currentTime = eng::Random::Global().Range(0.f, fireRate * 0.5f);
  SetArea(false);
  UpdateLook();
}

void HoldTrap::SetArea(bool isOn) {
  _isAreaOn = isOn;
  if (box2D) box2D->SetEnabled(isOn);
}

void HoldTrap::OnUpdate() {
  const float dt = GetScene().Time().DeltaTime();
  _animTime += dt;
  if (isAttacking) {
    if (remainingTime <= 0) {
      isAttacking = false;
      _anim = &NormalAnim;
      _animTime = 0;
      // Closes the area too, so if the attack times outlast FireAnimLength, an open area still
      // ends with the animation.
      SetArea(false);
    }
    remainingTime -= dt;
  } else {
    if (currentTime >= fireRate) StartRoutine(StrikeStep());
    // This clock stands still during the strike animation. With the defaults it counts 0.5 s of
    // warning, pauses for the 1 s strike, then needs 4.5 s more, so warnings come about 6 s apart,
    // not 5.
    currentTime += dt;
  }
  if (_isAreaOn) CheckContact();
  UpdateLook();
}

// With the defaults: warning at 0 s, strike animation from 0.5 s, area live from 1.0 to 1.2 s,
// animation over at about 1.5 s. The clock is reset before the first wait, or OnUpdate would start
// another strike during the warning.
eng::Routine HoldTrap::StrikeStep() {
  currentTime = 0;
  if (alertPrefab && EffectManager::Instance)
    EffectManager::Instance->SpawnAt(*alertPrefab, 0.4f,
                                     GetTransform().Position() + eng::Vec3{0, 0.2f, -0.02f});
  _anim = &NormalAnim;
  co_await eng::WaitSeconds{0.5f};
  isAttacking = true;
  _anim = &FireAnim;
  _animTime = 0;
  remainingTime = FireAnimLength;
  ++_strikes;
  co_await eng::WaitSeconds{attackTime};
  SetArea(true);
  co_await eng::WaitSeconds{attackDuration};
  SetArea(false);
}

void HoldTrap::CheckContact() {
  PlayerController* player = PlayerController::Instance;
  auto* world = GetScene().GetSystem<eng::PhysicsWorld>();
  if (!player || !world || !box2D) return;
  const auto filter =
      eng::ContactFilter2D::ForLayers(eng::LayerMask::Of({GameConfig::PlayerLayer}));
  const int n = world->OverlapBox(box2D->WorldCenter(), box2D->WorldSize(), 0, filter, gTrapFound);
  for (int i = 0; i < n; ++i) {
    if (gTrapFound[static_cast<std::size_t>(i)]
            ->GetGameObject()
            .GetComponentInParent<PlayerController>() != player)
      continue;
    // Leaves rather than tries the next collider: the distance is the player's own, so any other
    // collider of theirs would fail too. The area stays open, so stepping closer while it is live
    // still counts.
    if (std::abs(player->GetTransform().Position().y - GetTransform().Position().y) > ReachDepth)
      return;
    // One hit per strike: the area closes on the first contact.
    SetArea(false);
    player->TakeDam(Damage, true, {0, 0, 0}, &GetTransform(), DamSource::NormalDam);
    return;
  }
}

void HoldTrap::UpdateLook() {
  if (!Striker) return;
  // How far out of the ground the striking part stands, 0..1, over the strike animation:
  // it starts to rise just before the area goes live and sinks back after it closes.
  float out = 0;
  if (isAttacking && _anim == &FireAnim) {
    const float t = _animTime;
    // With the defaults the part rises from 0.38 to 0.5 s, stands full until 0.8 s and sinks until
    // 1.0 s; at 0.44 s and at 0.9 s it is half out.
    const float rise0 = attackTime - 0.12f, rise1 = attackTime;
    const float fall0 = attackTime + attackDuration + 0.1f, fall1 = FireAnimLength;
    if (t < rise0)
      out = 0;
    else if (t < rise1)
      out = (t - rise0) / (rise1 - rise0);
    else if (t < fall0)
      out = 1;
    else if (t < fall1)
      out = 1 - (t - fall0) / std::max(0.01f, fall1 - fall0);
  }
  if (Look == Kind::Spike) {
    Striker->GetTransform().SetLocalPosition({0, -0.5f * (1 - out), 0.001f});
    Striker->SetActive(out > 0.02f);
  } else {
    // The flame's size wavers by 6 percent either way, about 7.5 times a second. The height scale
    // is held at 0.02 or more before the flicker, and the flame is hidden at that size.
    const float flicker = 1 + 0.06f * std::sin(_animTime * 47);
    Striker->GetTransform().SetLocalScale({flicker, std::max(0.02f, out) * flicker, 1});
    Striker->SetActive(out > 0.02f);
  }
}

}  // namespace torvik
