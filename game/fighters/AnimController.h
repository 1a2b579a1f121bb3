#pragma once
// The only code that talks to a fighter's skeleton: plays animations by name, measures them,
// tints, runs the dash trail and ice ground effects, keeps the four basic attack names and turns
// timeline events into hit checks.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/math/Vec.h"
#include "engine/physics/ContactFilter2D.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenManager.h"

namespace eng {
class BoxCollider2D;
class SkeletonAnimation;
class GameObject;
struct AnimationEvent;
}  // namespace eng

namespace torvik {

class BaseEnemy;
struct CharacterInfor;

class AnimController : public eng::Component {
 public:
  eng::BoxCollider2D* AttackBox = nullptr;
  eng::SkeletonAnimation* Anim = nullptr;
  eng::SkeletonAnimation* WalkingFxSpin = nullptr;
  eng::TweenHandle hitColorTween;
  eng::GameObject* KhoiEffect = nullptr;
  eng::Color NormalColor = eng::Color::White();
  eng::ContactFilter2D EnemyContactFilter2D;
  eng::ContactFilter2D BoxContactFilter2D;
  static constexpr const char* iceDash = "ice_dash";
  static constexpr const char* iceSpark = "ice_spark";
  std::array<std::string, 4> BaseAttacks;

  // The second body of a fighter that can take the kid form (kid proportions); null for others.
  eng::SkeletonAnimation* KidAnim = nullptr;
  eng::SkeletonAnimation* NormalAnim = nullptr;
  // Shows the kid body (or the normal one) and makes it the one every call drives.
  void UseKidBody(bool isKid);

  void Play(std::string_view animName, float timeScale);
  void PlayAttack(std::string_view animName, float timeScale) { Play(animName, timeScale); }
  void Play2(std::string_view animName);
  // Part of the fight's named operations; nothing calls it yet.
  void Play3(std::string_view animName) { Play2(animName); }
  void PlayLoop(std::string_view animName);
  float GetAnimLeng(std::string_view animName) const;
  float GetCurAnimLeng() const;
  std::string_view CurrentAnimName() const;

  void RunHitColor();
  void RunDieAnim(std::function<void()> onComplete);
  void RunDashEffect();
  void StopDashEffect();
  void SetGhostTrail(bool isOn);
  void RunMoveEf();
  void RunDashFx();
  void StopMoveFx();
  void UpdateIceMap();
  void ResetAnim();
  void SetTint(eng::Color c);
  void KillTint();  // also ends a hit flash
  // How white the body is drawn over its colours, 0 to 1.
  void SetFlash(float amount);
  // How strongly the body's outline shows through whatever stands in front of it, 0 to 1.
  void SetSilhouette(float amount);
  void InitAttackInfor(const CharacterInfor& characterInfor);
  void SetNormalAttackInfor(const CharacterInfor& characterInfor);
  void SetGayAttackInfor();
  // Part of the fight's named operations; nothing calls it yet.
  void UpdateBaseCharacter();

  // Runs the hit check rule for one timeline event (public so tests can fire events by name).
  void OnAnimationEvent(std::string_view eventName, std::string_view animationName);

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnStart() override;

 private:
  static constexpr float kHitFlash = 0.6f;
  float _flashLeft = 0;
  // The blow being shown by RunHitColor: kept here so its tween's callback captures `this`
  // alone and fits in the callback without a heap allocation per hit.
  float _hitStrength = 0;
  eng::Color _hitRed = eng::Color::White();
  BaseEnemy* _mBaseEnemy = nullptr;
  std::uint32_t _subscription = 0, _kidSubscription = 0;
};

}  // namespace torvik
