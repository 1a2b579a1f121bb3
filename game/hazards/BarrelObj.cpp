/*
 * Takes a barrel from its first blow to its burst and removal. TakeDam lowers the HP and either
 * starts a shake that IdleReset ends, or starts BlastStep, which hurts the fighters nearby and
 * sets Removal waiting. These steps only choose an animation through PlayAnim; OnUpdate turns that
 * choice and the time since it began into tilt, swell and opacity. InitBarrel supplies the names
 * for fire or ice, and OnEnabled readies a barrel for another use.
 */
#include "game/hazards/BarrelObj.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/EffectManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameHelper.h"
#include "game/fighters/BaseEnemy.h"
#include "game/hazards/HazardFeatures.h"

namespace torvik {

namespace {
constexpr float kShakeSeconds = 0.3f;     // one hit animation
constexpr float kExplodeSeconds = 0.35f;  // the barrel swells and fades
// Shared by all barrels and overwritten by each query, so Blast gathers its targets in a local
// array before it hurts anyone.
std::array<eng::BoxCollider2D*, BarrelObj::MaxBlastResults> gBlastFound{};
}  // namespace

BarrelObj::BarrelObj()
    : _fillter(eng::ContactFilter2D::ForLayers(
          eng::LayerMask::Of({GameConfig::PlayerLayer, GameConfig::EnemyLayer}), false)) {}

void BarrelObj::OnEnabled() {
  BaseBarrel::OnEnabled();
  _coroutine = {};
  _lastBlastCount = 0;
  GameHelper::OrderByY(GetTransform());
  // Until OnStart has run, starting the idle is left to it.
  if (_isInit && !_barrelIdle.empty()) PlayAnim(_barrelIdle, true);
}

void BarrelObj::OnStart() {
  _isInit = true;
  if (!_barrelIdle.empty()) PlayAnim(_barrelIdle, true);
}

void BarrelObj::InitBarrel(BarrelType type) {
  barelType = type;
  const bool isFire = type == BarrelType::Fire;
  // The names are copied into the same four members, so a pointer already held in _anim stays
  // valid.
  _barrelExplode = isFire ? fireBarrelExplode : iceBarrelExplode;
  _barrelHitLeft = isFire ? fireBarrelHitLeft : iceBarrelHitLeft;
  _barrelHitRight = isFire ? fireBarrelHitRight : iceBarrelHitRight;
  _barrelIdle = isFire ? fireBarrelHitIdle : iceBarrelHitIdle;
  if (Picture && EffectManager::TextureLookup)
    Picture->Texture = EffectManager::TextureLookup(isFire ? "hz_barrel_fire" : "hz_barrel_ice");
  if (_isInit) PlayAnim(_barrelIdle, true);
}

// Keeps the address of `name`, so pass one of the member strings and never a temporary. OnUpdate
// also tells the animations apart by that address.
void BarrelObj::PlayAnim(const std::string& name, bool isLoop) {
  _anim = &name;
  _isLooping = isLoop;
  _animTime = 0;
}

void BarrelObj::TakeDam(float dam, eng::Transform& damSource) {
  // A broken barrel lingers until Removal ends; blows in that time must not set off a second
  // blast.
  if (!_isLive) return;
  curHp -= dam;
  ShowHitBox();
  if (curHp <= 0) {
    _isLive = false;
    PlayAnim(_barrelExplode, false);
    // A pending IdleReset would replace the explosion with the idle: after a blow 0.3 s before the
    // fatal one, it would do so 0.2 s into the burst.
    if (_coroutine.IsValid()) StopRoutine(_coroutine);
    _coroutine = {};
    StartRoutine(BlastStep());
    return;
  }
  if (damSource.Position().x < GetTransform().Position().x)
    PlayAnim(_barrelHitLeft, false);
  else
    PlayAnim(_barrelHitRight, true);
  // Each blow restarts the half second. Otherwise a second blow at 0.4 s would have its shake cut
  // off at 0.5 s by the first blow's routine.
  if (_coroutine.IsValid()) StopRoutine(_coroutine);
  _coroutine = StartRoutine(IdleReset());
}

eng::Routine BarrelObj::IdleReset() {
  co_await eng::WaitSeconds{0.5f};
  PlayAnim(_barrelIdle, true);
}

eng::Routine BarrelObj::BlastStep() {
  co_await eng::WaitSeconds{0.1f};
  // The wait runs in its own routine from the moment of the blast, so the barrel leaves about 1.1
  // s after the fatal blow, well after its fade has finished.
  StartRoutine(Removal());
  Blast();
}

eng::Routine BarrelObj::Removal() {
  co_await eng::WaitSeconds{1.f};
  ReturnToPool();
}

void BarrelObj::Blast() {
  // Cleared first so that a blast that finds no physics world reports zero, not the previous
  // count.
  _lastBlastCount = 0;
  const eng::Vec3 p = GetTransform().Position();
  if (auto* em = EffectManager::Instance) {
    const eng::ObjectTemplate* fx = barelType == BarrelType::Ice ? IceBlast : FireBlast;
    if (fx) em->SpawnAt(*fx, 0.6f, p + eng::Vec3{BlastOffset.x, BlastOffset.y, -0.05f});
  }
  auto* world = GetScene().GetSystem<eng::PhysicsWorld>();
  if (!world) return;
  const int n = world->OverlapBox(p.XY() + BlastOffset, BlastSize, 0, _fillter, gBlastFound);
  // A fighter may show more than one body collider; each is hurt once.
  std::array<BaseEnemy*, MaxBlastResults> hurt{};
  int hurtCount = 0;
  for (int i = 0; i < n; ++i) {
    auto* f =
        gBlastFound[static_cast<std::size_t>(i)]->GetGameObject().GetComponentInParent<BaseEnemy>();
    // With the default depth of 0.9 and a barrel at y 2, feet at 2.5 are caught and feet at 3 are
    // not.
    if (!f || std::abs(f->GetTransform().Position().y - p.y) > BlastDepth) continue;
    if (std::find(hurt.begin(), hurt.begin() + hurtCount, f) != hurt.begin() + hurtCount) continue;
    hurt[static_cast<std::size_t>(hurtCount++)] = f;
  }
  for (int i = 0; i < hurtCount; ++i) {
    BaseEnemy& f = *hurt[static_cast<std::size_t>(i)];
    if (barelType == BarrelType::Ice) {
      HazardFeatures::Freeze(f);
      f.TakeDam(BlastDamage, false, {0, 0, 0}, &GetTransform(), DamSource::NormalDam);
    } else {
      f.TakeDam(BlastDamage, true, p, &GetTransform(), DamSource::NormalDam);
    }
  }
  _lastBlastCount = hurtCount;
}

void BarrelObj::OnUpdate() {
  const float dt = GetScene().Time().DeltaTime();
  _animTime += dt;
  if (!Picture) return;
  eng::Transform& t = Picture->GetTransform();
  float tilt = 0, swell = 1, alpha = 1;
  if (_anim == &_barrelExplode && !_barrelExplode.empty()) {
    // Halfway, at 0.175 s, the swell is 1.225 and the opacity 0.5. The clamp then holds the barrel
    // invisible until it is removed.
    const float k = std::min(1.f, _animTime / kExplodeSeconds);
    swell = 1 + 0.45f * k;
    alpha = 1 - k;
  } else if (_anim == &_barrelHitLeft || _anim == &_barrelHitRight) {
    const float sign = _anim == &_barrelHitLeft ? -1.f : 1.f;
    if (_isLooping || _animTime < kShakeSeconds) {
      // Two full swings per 0.3 s, dying from 7 towards 0. A shake that does not loop stands still
      // after that until IdleReset.
      const float phase = std::fmod(_animTime, kShakeSeconds) / kShakeSeconds;
      tilt = sign * 7 * (1 - phase) * std::sin(phase * 6.2832f * 2);
    }
  } else {
    // Idle: a faint breathing of the glow inside.
    swell = 1 + 0.012f * std::sin(_animTime * 3);
  }
  t.SetLocalRotation(tilt);
  t.SetLocalScale({swell, swell, 1});
  // CoverAlpha moves its stored value by `dt`, so call it once a frame. Multiplying keeps both
  // fades: half burst and fully covering gives 0.5 * 0.4 = 0.2.
  Picture->Tint.a = alpha * CoverAlpha(dt);
}

}  // namespace torvik
