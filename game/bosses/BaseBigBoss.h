#pragma once
// A level's big boss: a heavy fighter with its own HP pool (BossHp), a body that blows push
// around, a projectile and its launch point, run by a behaviour tree of boss tasks. It takes no
// damage until its opening task marks it started; when its HP runs out it explodes, every enemy
// still on the strip dies with it, and the level is won, once.
#include <functional>
#include <string>

#include "engine/math/Vec.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Scene.h"
#include "game/core/Enums.h"
#include "game/fighters/BaseCharacter.h"

namespace eng {
class Rigidbody2D;
class Transform;
}  // namespace eng

namespace torvik {

class BigBossAnimController;
class BossHp;

class BaseBigBoss : public BaseCharacter {
 public:
  // Pushes of a blow: a knock-down throws the boss back; an ultimate tick stops it.
  static constexpr float KnockdownPush = 40;
  static constexpr float DeathFlashSeconds = 0.86f;

  std::string Avatar;       // picture of the portrait on the big-boss bar
  std::string DisplayName;  // the name over the bar and in the warning
  torvik::BigBossType Type = torvik::BigBossType::Monkey;
  BigBossState State = BigBossState::None;
  std::function<void(float dam)> OnHit;
  int NumOfHit = 0;
  bool MoveOnUltimate = false;
  eng::Rigidbody2D* Rigid = nullptr;
  bool IsStarted = false;
  double LastTimeAttack = 0;
  float IdleDuration = 3;
  float Reach = 5;      // world height of the top of its tallest phase
  float HalfWidth = 2;  // of its drawn body (arms, tail and all) about its position
  bool isTakeDam = false;
  bool isKnockout = false;
  const eng::ObjectTemplate* BulletPrefab = nullptr;
  eng::Transform* AttackTransform = nullptr;
  const eng::ObjectTemplate* SmallExlosiveEffect = nullptr;
  const eng::ObjectTemplate* ExlosiveEffect = nullptr;
  float RangeExlosiveX = 2, RangeExlosiveY = 2;
  eng::Transform* Trans = nullptr;
  eng::Transform* Root = nullptr;
  eng::Vec3 OldPosition;
  torvik::BossHp* BossHp = nullptr;
  BigBossAnimController* AnimController = nullptr;
  bool IsFacingLeft = false;
  double LastTimeCombo = 0, LastTimeNormalSkill = 0, LastTimeIdle = 0;

  BaseBigBoss() { CharacterType = torvik::CharacterType::BigBoss; }

  void TakeDam(float dam, bool isKnowdown, eng::Vec3 damDirect, BaseCharacter* ower,
               DamSource damSource) override;
  void TakeDam(float dam, bool isKnowdown, eng::Vec3 damDirect, eng::Transform* ower,
               DamSource damSource) override;
  // The HP ran out: the death sequence, once per life.
  virtual void SetDie();
  virtual void UpdateFacing();
  eng::WorldRect DrawnArea() const override;
  // Sets the body's horizontal speed; the drag brakes it. `duration` is not used.
  void MoveOnhit(bool moveToLeft, float distance, float duration = 0);
  void SetFacingLeft();
  void SetFacingRight();

  double Now() const;
  float DeltaTime() const;
  // The completions this boss ran, for tests: never more than one per life.
  int DeathSequences() const { return _deathSequences; }

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  // After the shared steps of a blow (also before the boss has started): a kind's own push.
  virtual void AfterHit(bool isFighterAttacker, bool isKnowdown, eng::Vec3 damDirect,
                        DamSource damSource) {
    (void)isFighterAttacker, (void)isKnowdown, (void)damDirect, (void)damSource;
  }
  // Run at the start of the death, before the level is told; Kradd leaves the enemy list here.
  virtual void OnDeathStarted() {}

 private:
  void ApplyHit(float dam, bool isKnowdown, eng::Vec3 damDirect, float attackerX,
                DamSource damSource, bool isFighterAttacker);
  eng::Routine DeathSequence();

  int _deathSequences = 0;
};

}  // namespace torvik
