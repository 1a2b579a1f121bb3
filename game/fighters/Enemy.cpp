/*
 * Lays a normal enemy's own choices over the shared BaseEnemy behaviour: walk style, facing, hit
 * reaction, death and drop. The player comes from PlayerController::Instance; OnStart caches its
 * transform, which then feeds both the turning and the off-screen arrow. A blow may win the enemy
 * an attack slot, and OnUpdate counts that slot's time down and gives it back. Death and disabling
 * are both reported to the current FightLevel, and both let go of the arrow.
 */
#include "game/fighters/Enemy.h"

#include <cmath>

#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/EffectManager.h"
#include "game/core/FightLevel.h"
#include "game/core/GameConfig.h"
#include "game/core/GameController.h"
#include "game/core/GamePool.h"
#include "game/core/GameReferences.h"
#include "game/core/Indicator.h"
#include "game/fighters/CharacterHp.h"
#include "game/fighters/DropItem.h"
#include "game/fighters/FightTrace.h"
#include "game/fighters/HpBar.h"
#include "game/fighters/PlayerController.h"

namespace torvik {

void Enemy::OnEnabled() {
  // Backdated by 100 seconds, so the last ultimate counts as long past after every enable: at
  // scene time 5 the stamp is -95.
  LastTimeUltimtate = GetScene().Time().Time() - 100;
  BaseEnemy::OnEnabled();
  RandomMoveAnim();
  CanSit = true;
}

void Enemy::OnStart() {
  // Set ahead of the base start, so the base already finds a target there.
  Target = PlayerController::Instance;
  BaseEnemy::OnStart();
  if (PlayerController::Instance) Player = &PlayerController::Instance->GetTransform();
  if (CharacterHp && CharacterHp->HpBar) {
    CharacterHp->HpBar->IsHiddenWhenFull = true;
    CharacterHp->HpBar->ShowKi(false);
  }
}

void Enemy::OnUpdate() {
  // Runs before the base step, so a slot whose time is up is given back ahead of this frame's base
  // update.
  if (IsInAttack) {
    countTimeInAttack -= DeltaTime();
    if (countTimeInAttack <= 0) ReleaseAttackSlot();
  }
  BaseEnemy::OnUpdate();
  UpdateIndicator();
}

void Enemy::OnDisabled() {
  BaseEnemy::OnDisabled();
  RemoveIndicator();
  if (FightLevel::Current) FightLevel::Current->Forget(this);
}

void Enemy::RandomMoveAnim() {
  if (FightLevel::Current && FightLevel::Current->IsEnemyFastMove) {
    SetMoveWithWaking1();
    return;
  }
  auto& rng = eng::Random::Global();
  if (rng.Range(0, 2) == 0) {
    SetMoveWithWaking2();
    return;
  }
  // Distance matters only when the first draw has not already picked the slow walk. With no player
  // dx is 0, which fails the test for 5 and leaves the slow walk.
  float dx = PlayerController::Instance
                 ? std::fabs(GetTransform().Position().x -
                             PlayerController::Instance->GetTransform().Position().x)
                 : 0.f;
  if (dx >= 5 && rng.Range(0, 100) < 50)
    SetMoveWithWaking1();
  else
    SetMoveWithWaking2();
}

// Clip and speed change together, so the feet match the ground covered: at a MoveSpeedRate of 1
// this walk moves at 3 and the other at 1.3.
void Enemy::SetMoveWithWaking1() {
  anim.waking = "walk_01";
  MoveSpeed = GameConfig::MoveSpeedRate * 3;
}

void Enemy::SetMoveWithWaking2() {
  anim.waking = "walk_02";
  MoveSpeed = GameConfig::MoveSpeedRate * 1.3f;
}

void Enemy::UpdateFacing() {
  if (Target && Target->IsDead) {
    BaseEnemy::UpdateFacing();
    return;
  }
  // While a hit is being taken the facing is held, so the blow does not spin the enemy round.
  if (IsTakeDam) return;
  UpdateFacing2();
}

void Enemy::UpdateFacing2() {
  if (!Player) return;
  // With the enemy at x 4 and the player at x 1, d is 3 and it turns left. At d 0 the old facing
  // stays, which avoids flicker when both share one x.
  float d = GetTransform().Position().x - Player->Position().x;
  if (d > 0)
    SetFacingLeft();
  else if (d < 0)
    SetFacingRight();
}

void Enemy::UpdateIndicator() {
  if (Player && Indicator)
    Indicator->UpdateIndicator(GetTransform().Position() - Player->Position());
}

void Enemy::RemoveIndicator() {
  if (!Indicator) return;
  eng::GameObject* o = &Indicator->GetGameObject();
  // Cleared before the despawn, so the second call, from OnDisabled after a death, returns at once
  // and cannot hand the arrow back twice.
  Indicator = nullptr;
  if (GamePool::EffectPool && GamePool::EffectPool->IsSpawned(o)) GamePool::EffectPool->Despawn(o);
}

void Enemy::TakeDam(float dam, bool isKnowdown, eng::Vec3 damDirect, BaseCharacter* ower,
                    DamSource damSource) {
  if (IsDead) return;
  // Hit, it may turn on the hitter at once, if a slot is free.
  if (!IsInAttack && eng::Random::Global().Range(0, 100) <= 30) {
    SetCharacterToAttackState();
    // The request may be turned down, so the flag is read again and the trace records only a slot
    // really given.
    if (IsInAttack) FightTrace::AttackSlotGiven(*this, "hit");
  }
  // A guard, a dash or the block state stops the damage; the number still shows, in its own look.
  const bool isGuarded = IsBlock || IsDash || IsBlockAttack;
  // isGuarded is already fixed here, so whatever the base call does to the flags cannot change the
  // look of the number.
  BaseEnemy::TakeDam(dam, isKnowdown, damDirect, ower, damSource);
  if (EffectManager::Instance)
    EffectManager::Instance->SpawnScoreUp(
        GetTransform().Position() + eng::Vec3{0, 2.3f, 0}, static_cast<int>(dam),
        DamageNumberLook::Of(damSource, isKnowdown, isGuarded, false));
}

void Enemy::SetDead() {
  bool wasDead = IsDead;
  BaseEnemy::SetDead();
  // Goes on only when this call made the change from alive to dead, so the level counts one death
  // per enemy even if SetDead is called again.
  if (!IsDead || wasDead) return;
  if (FightLevel::Current) FightLevel::Current->OnEnemyDead(*this);
  RemoveIndicator();
}

void Enemy::MoveOnHit(bool isDamLeft, DamSource damSource) {
  float speed = 0;
  // A knockdown outranks the ultimate: 40 or 50 when knocked down, 10 for an ultimate that leaves
  // it standing, otherwise 0.
  if (IsKnowdown)
    speed = BreakKnockout ? 50.f : 40.f;
  else if (damSource == DamSource::UltimateDam)
    speed = 10;
  MoveOnhit(isDamLeft, speed);
}

void Enemy::DropItem() {
  auto* gc = GameController::Instance;
  if (gc && gc->GameMode == GameMode::Training) return;
  auto& rng = eng::Random::Global();
  if (rng.Range(0, 100) < 10) return;
  // The second draw picks the kind. With a stick already held or lying about, below 20 gives HP
  // and the rest a coin; otherwise below 30 gives the stick, 30 to 89 HP and 90 up a coin. So a
  // draw of 50 is HP in the second case but a coin in the first.
  int r2 = rng.Range(0, 100);
  auto* refs = GameReferences::Instance;
  if (!refs || !GamePool::EffectPool) return;
  const eng::ObjectTemplate* t = nullptr;
  bool stickOut = (PlayerController::Instance && PlayerController::Instance->IsGay) ||
                  GameController::HasGayInMap;
  DropItemType type = DropItemType::Coin;
  if (stickOut) {
    if (r2 < 20) {
      t = &refs->HpItem;
      type = DropItemType::Hp;
    } else {
      t = &refs->CoinItem;
    }
  } else if (r2 < 30) {
    t = &refs->GayItem;
    type = DropItemType::Gay;
    GameController::HasGayInMap = true;
  } else if (r2 < 90) {
    t = &refs->HpItem;
    type = DropItemType::Hp;
  } else {
    t = &refs->CoinItem;
  }
  eng::Vec3 p = GetTransform().Position();
  // The item starts 1.5 above the enemy's position and comes to rest 0.5 above it, while the trace
  // records the enemy's position itself.
  eng::GameObject* o = GamePool::EffectPool->Spawn(*t, p + eng::Vec3{0, 1.5f, 0});
  if (!o) return;
  if (auto* item = o->GetComponent<torvik::DropItem>())
    item->Init(p + eng::Vec3{0, 1.5f, 0}, p + eng::Vec3{0, 0.5f, 0});
  FightTrace::Dropped(type, p.x, p.y);
}

}  // namespace torvik
