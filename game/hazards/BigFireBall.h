#pragma once
// The huge ball of fire of a big-ball level: it rolls in from the right at the player, burns it
// every tenth of a second it touches (ten five times, then a blow nobody survives), and only the
// player's big moves stop it. A weak one only nudges it back; a strong one sets it ablaze for a
// second, after which it bursts and the level is won.
#include <string>

#include "engine/math/Vec.h"
#include "engine/physics/ContactFilter2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"

namespace eng {
class BoxCollider2D;
struct ObjectTemplate;
class SpriteRenderer;
class Transform;
}  // namespace eng

namespace torvik {

class BigFireBall : public eng::Component {
 public:
  static inline BigFireBall* Instance = nullptr;

  static constexpr float ContactDamage = 10;
  static constexpr float LethalDamage = 100000;
  static constexpr int HitsBeforeLethal = 5;
  static constexpr float ContactPeriod = 0.1f;
  // A skill's power (the timing meter's fill) must be above this to break the ball.
  static constexpr float BreakPower = 0.3f;
  static constexpr float KnockBack = 0.2f;
  static constexpr float DestroyDelay = 1;
  static constexpr float ExplosionScale = 5;
  // Where a new ball rolls in, from the camera; and how far behind the camera a ball that got
  // past the player is rolled in again, so the level can still be won.
  static constexpr float EntryAheadOfCamera = 8;
  static constexpr float EntryY = -0.91f;
  static constexpr float LostBehindCamera = 10;

  float moveSpeed = 1.1f;
  float curSpeed = 0;
  bool isLife = false;
  eng::Transform* Root = nullptr;  // the drawn ball: it swells when struck
  const eng::ObjectTemplate* ExplosivePrefab = nullptr;
  std::string startAnim = "ball_appear", loopAnim = "ball_roll";
  float StartAnimLength = 0.5f;
  eng::BoxCollider2D* collider2D = nullptr;
  eng::ContactFilter2D filter2D;
  bool isInit = false;
  float delayTimeMove = 0;
  bool isDamaged = false;
  int count = 0;
  float curTime = 0;

  // The parts of the picture that move on their own: the burning core turns as the ball rolls,
  // the glow breathes, the trail streams behind it and the flames lick upward.
  eng::Transform* Core = nullptr;
  eng::SpriteRenderer* Glow = nullptr;
  eng::Transform* Trail = nullptr;
  eng::Transform* Flames = nullptr;
  float Radius = 1.15f;

  // A skill's big-ball check struck it.
  void TakeDamage(float power, bool isKnockout);
  // Where the player's big moves aim: the middle of the ball.
  eng::Vec3 AimPoint() const;
  const std::string& CurrentAnim() const { return _anim; }
  int Rerolls() const { return _rerolls; }

  // The pooled ball: picture, glow, trail and the box it burns and is struck with, on the
  // big-ball layer; `explosion` is what it bursts into.
  static eng::ObjectTemplate Template(const eng::ObjectTemplate* explosion);
  static constexpr int Layer = 11;

  // Called when the ball has burst, before it goes back to its pool.
  static inline void (*OnDestroyedBall)() = nullptr;

 protected:
  void OnCreated() override;
  void OnStart() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;
  void OnUpdate() override;

 private:
  void Reset();
  void CheckContact();
  void Animate(float dt);
  void ReturnToPool();
  eng::Routine AnimationStep();
  eng::Routine DestructionStep();

  std::string _anim;
  float _animTime = 0;
  float _spin = 0;
  int _rerolls = 0;
  eng::TweenHandle _swell, _push;
  eng::RoutineHandle _animStep;
};

}  // namespace torvik
