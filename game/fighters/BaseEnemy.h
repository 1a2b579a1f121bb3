#pragma once
// The complete fighter shared by the player's fighter and normal enemies (IsAI tells them apart):
// movement on the strip, facing, neighbour queries, attack slots, the combo chain, dash and hit
// checks, taking damage, knockdowns, death and the stick weapon.
#include <array>
#include <functional>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/pool/ObjectPool.h"
#include "engine/tween/TweenManager.h"
#include "game/core/CharacterInfor.h"
#include "game/core/EnemyLevel.h"
#include "game/core/Enums.h"
#include "game/fighters/BaseCharacter.h"
#include "game/fighters/CharacterAnimName.h"

namespace eng {
class Rigidbody2D;
class BoxCollider2D;
class GameObject;
}  // namespace eng

namespace torvik {

class CharacterHp;
class AnimController;

// A fighter kept across frames: dead for good once that spawn of a pooled fighter has ended, so
// a fighter that died and came back as another enemy is not taken for the one that was hit.
struct FighterRef {
  class BaseEnemy* Fighter = nullptr;
  eng::PooledRef Spawn;
  BaseEnemy* Get() const;
  void Set(BaseEnemy* fighter);
  void Clear() { *this = {}; }
};

class BaseEnemy : public BaseCharacter {
 public:
  BaseEnemy* AsEnemy() override { return this; }
  const BaseEnemy* AsEnemy() const override { return this; }
  float delayResetCombo = 0;
  CharacterAnimName anim;
  bool IsTorvikKid = false;
  bool IsMonkey = false;
  bool IsWalkStick = false;
  bool IsCandy = false;
  bool IsFreeze = false;
  std::vector<std::function<void(float)>> OnHit;
  torvik::CharacterHp* CharacterHp = nullptr;
  eng::Transform* Root = nullptr;
  eng::GameObject* EffectActiveSuper = nullptr;
  eng::GameObject* EffectSuper = nullptr;
  // The glowing barrier in front of a guarding fighter (shown while IsBlockAttack).
  eng::GameObject* GuardShield = nullptr;
  void ShowGuardShield(bool isShown);
  // The colour of the sparks this fighter's blows raise.
  eng::Color SparkTint() const;
  eng::Rigidbody2D* Rigid = nullptr;
  FighterRef lastHitTransform;
  torvik::AnimController* AnimController = nullptr;
  bool UltimateKnockout = false;
  bool IsAI = true;
  bool IsGay = false;
  bool IsCameraTarget = false;
  bool IsMoveWithKnockdown = false;
  bool BreakKnockout = false;
  bool IsTeleAttack = false;
  bool IsInAttack = false;
  bool IsMove = false;
  bool IsFacingLeft = false;
  bool IsSuperActiving = false;
  bool CanNextAttack = true;
  bool IsKnowdown2 = false;
  bool IsTakeDam = false;
  bool IsDash = false;
  bool IsBlockAttack = false;
  bool IsBlock = false;
  bool IsDam = false;
  bool WasHit = false;
  bool CanMoveOnIdle = false;
  bool IsCombo = false;
  bool IsMulti = false;
  bool isInit = false;
  int CountAttackGay = 0;
  int ComboIndex = 0;
  int ComboSkillCount = 0;
  float ActiveTime = 0;
  double LastTimeUltimtate = 0;
  double LastTimeNormalSkill = 0;
  double LastTimeDash = 0;
  double LastTimeIdle = 0;
  double LastTimeCombo = 0;
  double LastTimeTele = 0;
  double LastTimeJump = 0;
  float MoveSpeed = 1;
  float countTimeInAttack = 0;
  eng::Vec3 OldPosition{};
  eng::Vec3 _damDirect{};
  torvik::HitDataIndexName HitDataIndexName = torvik::HitDataIndexName::NONE;
  CharacterState characterState = CharacterState::Idle;
  eng::LayerMask BoundLayer;
  std::array<eng::RaycastHit2D, 5> hits{};
  torvik::EnemyLevel EnemyLevel;  // pacing of a computer-driven fighter, set when it is spawned
  torvik::CharacterInfor CharacterInfor;
  EUltimate UltimateType = EUltimate::SurjaBlue;  // until SetInfor gives the fighter its own
  DamSource CurDamsource = DamSource::NormalDam;
  eng::BoxCollider2D* TorvikKidBox = nullptr;
  eng::TweenHandle moveTween, dieTween;
  eng::Vec3 _currentDirect{};

  // The fighter's own body box (solid).
  eng::BoxCollider2D* BodyBox = nullptr;

  // Movement and facing.
  void Move(eng::Vec3 direct);
  // Part of the fight's named operations; nothing calls it yet.
  void ExecuteMove(eng::Vec3 facingDirect, eng::Vec3 moveDirect);
  void ChangeCharacterPosition(eng::Vec3 direct);
  eng::Vec3 CorrectPosition(eng::Vec3 position) const;
  void SetPosition(eng::Vec3 position);
  virtual void UpdateFacing();
  void UpdateFacing2();
  virtual void UpdateFacingWithFacingDirect(eng::Vec3 facingDirect);
  void CheckFacing(eng::Vec3 playerPosition);
  void SetFacingLeft();
  void SetFacingRight();
  // Part of the fight's named operations; nothing calls it yet.
  void SetAttackState();

  // Queries.
  BaseEnemy* GetNearestEnemy() const;
  bool HaveEnemiesAHead() const;
  bool HaveEnemiesBehind() const;
  bool IsMovePress() const;
  bool IsCanMoveLeft() const;
  bool IsCanMoveRight() const;
  bool CheckNeedMoveToTarget(float attackRange) const;
  void CheckAttackDirect();

  // Set-up.
  void UpdateUltimateData() { UltimateType = CharacterInfor.UltimateType; }
  void UpdateUltimateData(EUltimate type) { UltimateType = type; }

  // Attack slots.
  bool CheckIsInAttack() override { return IsInAttack; }
  void SetCharacterToAttackState() override;
  // Gives back a held slot; safe to call at any time, the slot is returned exactly once.
  void ReleaseAttackSlot();

  // Attacks.
  void AttackCombo();
  void AttackCombo2();
  void AttackComboCombo(float timeScale);
  void Dash();
  void UpdateComboIndex();
  virtual bool CheckComboHit(bool isCheck, float leng, bool isKnock, bool isMulti);
  virtual void OnComboHit() {}
  int GetComboAttackDam(int index) const;
  int GetUltimateDam() const;
  void SetHitDataIndex(torvik::HitDataIndexName atkCombo) { HitDataIndexName = atkCombo; }
  // One enemy-style ki shot (5 damage) from the hands, the way the fighter faces; volleys call it.
  virtual void FireBullet();

  // Damage.
  void TakeDam(float dam, bool isKnowdown, eng::Vec3 damDirect, BaseCharacter* ower,
               DamSource damSource) override;
  void TakeDam(float dam, bool isKnowdown, eng::Vec3 damDirect, eng::Transform* ower,
               DamSource damSource) override;
  virtual void MoveOnHit(bool isDamLeft, DamSource damSource) { (void)isDamLeft, (void)damSource; }
  void MoveOnhit(bool moveToLeft, float distance, float duration = 0);
  void MoveOnhitWithDirect(eng::Vec3 direct, float distance, float duration = 0);
  virtual void RunHitAnim();
  // Part of the fight's named operations; nothing calls it yet.
  virtual void RunHitAnim2() { RunHitAnim(); }
  virtual void Knockdown();
  void RunBlockState();
  void StopBlockState();
  void RunActiveSuper();
  void StopActiveSuper();
  void SetDead() override;
  // A kill that no finishing rule may refuse (a boss's death taking its enemies, debug kills).
  void ForceDead();
  virtual void RemoveCharacter();
  void RemoveEnemy();
  virtual void ResetCharacter();
  virtual void DropItem() {}
  void SetGay();
  void RemoveGay();
  void SetBoxSize1();
  void SetBoxSize2();
  // The attack box of the fighter without a stick: box 2 for the kid fighter, else box 1.
  virtual void SetDefaultBox() { SetBoxSize1(); }

  // Barrels and boxes struck by the player's attack box (the hazards fill it in).
  static inline std::function<void(eng::BoxCollider2D& box, float dam, eng::Transform& source)>
      OnHitBox;

  // The scene clock in scaled seconds: "now" of the Last... times.
  double Now() const;
  float DeltaTime() const;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnLateUpdate() override;
  void OnDisabled() override;

  template <class Source>
  void TakeDamSteps(float dam, bool isKnowdown, eng::Vec3 damDirect, Source* ower,
                    DamSource damSource, bool isFighterSource);

 private:
  void IceSlide();
  void HitBoxes(eng::BoxCollider2D& box);
  CharacterState _tracedState = CharacterState::Idle;
};

}  // namespace torvik
