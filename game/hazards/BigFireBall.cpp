#include "game/hazards/BigFireBall.h"

#include <array>
#include <cmath>

#include "engine/camera/CameraController.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/EffectManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameController.h"
#include "game/core/GameHelper.h"
#include "game/core/GamePool.h"
#include "game/fighters/PlayerController.h"

namespace torvik {

namespace {
std::array<eng::RaycastHit2D, 2> gBallFound{};
constexpr float kDegreesPerRadian = 57.29578f;

float CameraX() {
  auto* gc = GameController::Instance;
  return gc && gc->Camera() ? gc->Camera()->Camera().Position.x : 0.f;
}
}  // namespace

eng::ObjectTemplate BigFireBall::Template(const eng::ObjectTemplate* explosion) {
  eng::ObjectTemplate t;
  t.Name = "BigFireBall";
  t.Build = [explosion](eng::GameObject& root) {
    eng::Scene& scene = root.GetScene();
    auto picture = [&scene](eng::GameObject& parent, const char* name, const char* texture,
                            eng::Vec2 size, eng::Vec2 pivot, bool isAdditive, float sorting) {
      eng::GameObject* o = scene.CreateObject(name, &parent);
      auto* s = o->AddComponent<eng::SpriteRenderer>();
      s->Size = size;
      s->Pivot = pivot;
      s->IsAdditive = isAdditive;
      s->SortingOffset = sorting;
      if (EffectManager::TextureLookup) s->Texture = EffectManager::TextureLookup(texture);
      return s;
    };
    auto* ball = root.AddComponent<BigFireBall>();
    const float r = ball->Radius;
    picture(root, "Shadow", "hz_shadow", {2.6f, 0.78f}, {0.5f, 0.5f}, false, 0.03f);
    eng::GameObject* rootPic = scene.CreateObject("Root", &root);
    rootPic->GetTransform().SetLocalPosition({0, r, 0});
    ball->Root = &rootPic->GetTransform();
    // Back to front: the trail streaming behind, the glow, the turning core, the flames on top.
    auto* trail =
        picture(*rootPic, "Trail", "hz_bigball_trail", {3.6f, 2.2f}, {0.08f, 0.5f}, true, 0.02f);
    trail->GetTransform().SetLocalPosition({0.35f, 0.05f, 0});
    ball->Trail = &trail->GetTransform();
    ball->Glow =
        picture(*rootPic, "Glow", "hz_bigball_glow", {4.4f, 4.4f}, {0.5f, 0.5f}, true, 0.015f);
    ball->Core =
        &picture(*rootPic, "Core", "hz_bigball_core", {2.4f, 2.4f}, {0.5f, 0.5f}, false, 0.f)
             ->GetTransform();
    auto* flames =
        picture(*rootPic, "Flames", "hz_bigball_flames", {2.9f, 3.4f}, {0.5f, 0.3f}, true, -0.01f);
    ball->Flames = &flames->GetTransform();
    ball->ExplosivePrefab = explosion;
    // Tall enough to reach the whole strip: the ball cannot be walked around, only broken.
    ball->collider2D =
        root.AddComponent<eng::BoxCollider2D>(eng::Vec2{1.7f, 3.6f}, eng::Vec2{0, 1.2f}, true);
    ball->filter2D = eng::ContactFilter2D::ForLayers(eng::LayerMask::Of({GameConfig::PlayerLayer}));
    root.SetLayerRecursive(Layer);
  };
  return t;
}

void BigFireBall::OnCreated() { Instance = this; }

void BigFireBall::OnDestroyed() {
  if (Instance == this) Instance = nullptr;
}

void BigFireBall::OnStart() {
  // The first switch-on came before the first frame, when the animation could not start yet.
  if (isInit) return;
  isInit = true;
  _animStep = StartRoutine(AnimationStep());
}

void BigFireBall::OnEnabled() {
  Instance = this;
  if (isInit) _animStep = StartRoutine(AnimationStep());
  Reset();
}

void BigFireBall::OnDisabled() {
  auto& tw = GetScene().Tweens();
  tw.Kill(_swell);
  tw.Kill(_push);
}

void BigFireBall::Reset() {
  isLife = true;
  auto& tw = GetScene().Tweens();
  tw.Kill(_swell);
  tw.Kill(_push);
  if (Root) Root->SetLocalScale({1, 1, 1});
  isDamaged = false;
  count = 0;
  curTime = 0;
  delayTimeMove = 0;
  curSpeed = moveSpeed;
}

eng::Vec3 BigFireBall::AimPoint() const {
  return GetTransform().Position() + eng::Vec3{0, Radius, 0};
}

eng::Routine BigFireBall::AnimationStep() {
  _anim = startAnim;
  _animTime = 0;
  co_await eng::WaitSeconds{StartAnimLength};
  _anim = loopAnim;
}

void BigFireBall::OnUpdate() {
  const float dt = GetScene().Time().DeltaTime();
  Animate(dt);
  if (!isLife) return;
  eng::Transform& t = GetTransform();
  if (delayTimeMove <= 0) {
    const float dx = curSpeed * dt;
    t.SetPosition(t.Position() - eng::Vec3{dx, 0, 0});
    _spin = std::fmod(_spin + dx / Radius * kDegreesPerRadian, 360.f);
  } else {
    delayTimeMove -= dt;
  }
  // A ball that got past the player (it may have been out of reach while the ball went by)
  // would leave a level nobody can win: roll it in again from the right, as at the start.
  if (!isDamaged && t.Position().x < CameraX() - LostBehindCamera) {
    t.SetPosition({CameraX() + EntryAheadOfCamera, EntryY, 0});
    GameHelper::OrderByY(t);
    ++_rerolls;
    Reset();
    return;
  }
  if (curTime >= ContactPeriod) {
    CheckContact();
    curTime = 0;
  }
  curTime += dt;
}

void BigFireBall::CheckContact() {
  if (!collider2D) return;
  const int n = collider2D->Cast({0, 0}, 0, filter2D, gBallFound);
  if (n <= 0) return;
  curSpeed = 2 * moveSpeed;
  if (PlayerController* player = PlayerController::Instance) {
    // The blow is read as coming from a point: one unit to the player's right, where the ball
    // comes from, so it always throws the player ahead of the ball and never through it.
    const eng::Vec3 from = player->GetTransform().Position() + eng::Vec3{1, 0, 0};
    if (count < HitsBeforeLethal)
      player->TakeDam(ContactDamage, false, from, &GetTransform(), DamSource::UltimateDam);
    else
      player->TakeDam(LethalDamage, true, from, &GetTransform(), DamSource::UltimateDam);
  }
  ++count;
}

void BigFireBall::TakeDamage(float power, bool isKnockout) {
  if (!isLife) return;
  if (power > BreakPower && !isDamaged) {
    isDamaged = true;
    StartRoutine(DestructionStep());
  }
  auto& tw = GetScene().Tweens();
  if (Root) {
    tw.Kill(_swell);
    Root->SetLocalScale({1, 1, 1});
    eng::Transform* root = Root;
    _swell = tw.Float(1, 1.03f, 0.05f,
                      [root](float s) {
                        root->SetLocalScale({s, s, s});
                      })
                 .SetLoops(2, eng::LoopType::Yoyo)
                 .Handle();
  }
  tw.Kill(_push);
  eng::Transform* self = &GetTransform();
  const eng::Vec3 from = self->Position();
  _push = tw.Vector(from, from + eng::Vec3{KnockBack, 0, 0}, 0.1f, [self](eng::Vec3 p) {
              self->SetPosition(p);
            }).Handle();
  delayTimeMove = 0.03f;
  if (auto* gc = GameController::Instance) gc->ShakeHit();
  if (isKnockout) {
    delayTimeMove = 0;
    curSpeed = 3 * moveSpeed;
  }
}

eng::Routine BigFireBall::DestructionStep() {
  co_await eng::WaitSeconds{DestroyDelay};
  isLife = false;
  const eng::Vec3 at = GetTransform().Position() + eng::Vec3{0, Radius, 0};
  if (ExplosivePrefab && GamePool::Instance)
    if (eng::GameObject* fx = GamePool::Instance->SpawnEffect(*ExplosivePrefab, 1, at))
      fx->GetTransform().SetLocalScale({ExplosionScale, ExplosionScale, ExplosionScale});
  if (auto* gc = GameController::Instance) {
    gc->ShakeKnockdown();
    gc->SlowAndZoomCameraEffect();
  }
  if (OnDestroyedBall) OnDestroyedBall();
  // Last: going back to the pool ends this routine.
  ReturnToPool();
}

void BigFireBall::ReturnToPool() {
  eng::GameObject& o = GetGameObject();
  for (eng::ObjectPool* pool : {GamePool::BulletPool, GamePool::ObjPool, GamePool::EffectPool})
    if (pool && pool->IsSpawned(&o)) {
      pool->Despawn(&o);
      return;
    }
  GetScene().Destroy(&o);
}

void BigFireBall::Animate(float dt) {
  _animTime += dt;
  // Appearing, the ball swells out of a spark; then it burns at full size.
  const float grow =
      _anim == startAnim ? std::min(1.f, 0.25f + 0.75f * _animTime / StartAnimLength) : 1.f;
  const float flicker = 0.5f + 0.5f * std::sin(_animTime * 23.f) * std::sin(_animTime * 7.3f);
  if (Core) {
    Core->SetLocalRotation(_spin);
    Core->SetLocalScale({grow, grow, 1});
  }
  if (Glow) {
    const float g = grow * (1.f + 0.06f * std::sin(_animTime * 5.1f) + 0.04f * flicker);
    Glow->GetTransform().SetLocalScale({g, g, 1});
  }
  if (Trail) {
    // Longer the faster it rolls; a burst of speed stretches the fire behind it.
    const float stretch =
        isLife ? std::min(1.8f, 0.75f + 0.25f * curSpeed / std::max(0.01f, moveSpeed)) : 0.6f;
    Trail->SetLocalScale(
        {grow * stretch * (0.95f + 0.1f * flicker), grow * (0.96f + 0.06f * flicker), 1});
  }
  if (Flames) {
    const float f = 0.94f + 0.1f * flicker;
    Flames->SetLocalScale({grow * (1.f + 0.03f * std::sin(_animTime * 9.f)), grow * f, 1});
  }
}

}  // namespace torvik
