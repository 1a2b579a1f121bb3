/*
 * Drives the big move from payment to clean-up. OnUpdate pays and calls StartUltimate on the first
 * tick, then counts Duration down, while ProjectileStep releases the projectile of the ranged
 * forms once ultimateRunTime has passed the time in the data. EndUltimate closes the move when it
 * runs out or breaks; the OnHit callback calls ClearEffect by itself, and the next tick then finds
 * the state changed.
 */
#include "game/actions/UltimateAction.h"

#include "engine/camera/CameraController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/FightLevel.h"
#include "game/core/GameConfig.h"
#include "game/core/GameController.h"
#include "game/core/GameHelper.h"
#include "game/core/GamePool.h"
#include "game/core/GameReferences.h"
#include "game/fighters/AnimController.h"
#include "game/fighters/BaseEnemy.h"
#include "game/fighters/CharacterHp.h"
#include "game/fighters/PlayerController.h"
#include "game/skills/BaseSkill.h"
#include "game/skills/SkillDirector.h"
#include "game/skills/SkillSeams.h"
#include "game/skills/SkillTrace.h"
#include "game/skills/UltimateData.h"

namespace torvik {

using eng::TaskStatus;

namespace {
eng::CameraController* Camera() {
  auto* gc = GameController::Instance;
  return gc ? gc->Camera() : nullptr;
}
}  // namespace

const UltimateDataItem* UltimateAction::Data() const {
  auto* director = SkillDirector::Instance;
  if (!director || !director->Ultimates || !Owner) return nullptr;
  return director->Ultimates->GetInforByType(Owner->UltimateType);
}

void UltimateAction::OnAwake() {
  BaseAction::OnAwake();
  if (NextState >= 0) NextStateWhenFinish = static_cast<CharacterState>(NextState);
  // A hit that gets through (before the projectile is out) clears the ultimate at once.
  Owner->OnHit.push_back([this](float) {
    if (!IsRunning) return;
    ClearEffect();
    SkillTrace::UltimateEnd(*Owner, true);
  });
}

bool UltimateAction::IsMelee() const { return Owner->IsTorvikKid || Owner->IsMonkey; }

TaskStatus UltimateAction::OnUpdate() {
  BaseEnemy& o = *Owner;
  if (o.characterState != CharacterState::Ulitimate) {
    // Also the way out after a hit: ClearEffect has written the following state but left IsRunning
    // set, and it must be down before the next ultimate can pay and start.
    IsRunning = false;
    return TaskStatus::Success;
  }
  // The meter is the player's: an enemy's big move neither freezes nor restarts it.
  if (!o.IsAI && SkillSeams::IsBigBallLevel()) {
    // Both hooks are called on each tick spent in the state, not once, so they have to bear
    // repeated calls.
    if (SkillSeams::PowerBarDone) SkillSeams::PowerBarDone();
    if (SkillSeams::HideHintMarker) SkillSeams::HideHintMarker();
  }
  // Tested before the payment, so a fighter hit on the tick it enters the state loses no ki.
  if (CheckBreakState()) {
    EndUltimate(true);
    return TaskStatus::Failure;
  }
  if (!IsRunning) {
    if (o.IsTorvikKid) {
      o.StopRoutine(_Routine);
      if (o.IsGay) o.RemoveGay();
    }
    curTime = 0;
    o._currentDirect = {};
    if (!o.CharacterHp || o.CharacterHp->CurKi < GameConfig::UltimateKi) return TaskStatus::Failure;
    o.CharacterHp->SubKi(GameConfig::UltimateKi);
    SkillTrace::KiSpent(o, GameConfig::UltimateKi, "ultimate");
    StartUltimate();
  }
  curTime += DeltaTime();
  if (Duration > 0) {
    // Runs before the clock advances: a projectile with timeCreate 0 appears on the second tick,
    // since ultimateRunTime is still 0 on the first.
    if (!IsMelee()) ProjectileStep();
    Duration -= DeltaTime();
    ultimateRunTime += DeltaTime();
    // Stamped until the move is over, so time since the last enemy attack counts from its end
    // rather than its start.
    if (o.IsAI && FightLevel::Current) FightLevel::Current->LastTimeEnemyAttack = Now();
    return TaskStatus::Running;
  }
  o.IsBlock = false;
  EndUltimate(false);
  if (!o.IsAI)
    if (auto* cam = Camera()) cam->StopConstantShake();
  return TaskStatus::Success;
}

void UltimateAction::StartUltimate() {
  BaseEnemy& o = *Owner;
  o.AnimController->StopMoveFx();
  auraFxCount = 0;
  o.CheckAttackDirect();
  const UltimateDataItem* data = Data();
  UltimateDuration = data ? data->UltimateDuration : 2.1f;
  if (!o.IsAI) {
    if (auto* cam = Camera()) {
      cam->StopConstantShake();
      cam->ConstantShake(0);
    }
    SkillDirector::ShowUltimateBlack(true);
    // Remembers that this action darkened the screen, so that ClearEffect lifts the darkness once
    // and only if it was put there.
    IsShow = true;
  } else {
    // A computer-driven fighter turns to its target before the spawn, because the facing decides
    // on which side the projectile appears and how it is mirrored.
    if (o.Target) {
      if (o.GetTransform().Position().x < o.Target->GetTransform().Position().x)
        o.SetFacingRight();
      else
        o.SetFacingLeft();
    }
    if (FightLevel::Current) FightLevel::Current->LastTimeEnemyAttack = Now();
  }
  if (GameController::Instance) GameController::Instance->PlaySound(FightSound::Surja);
  o.characterState = CharacterState::Ulitimate;
  ultimateRunTime = 0;
  spawnPrepareFxIndex = spawnAuraFxIndex = 0;
  isSpawnProjectile = false;
  o.AnimController->Play(data ? data->UltimateName.c_str() : "skill_01_blue", 1);
  IsRunning = true;
  Duration = UltimateDuration;
  if (IsMelee()) {
    const char* name = o.IsTorvikKid ? "torvik_skill" : "monkey_skill";
    o.AnimController->Play(name, 1);
    // The rush of the blow leaves a trail of the body behind it, until the move ends.
    o.AnimController->SetGhostTrail(true);
    // A melee form lasts as long as its own animation; the duration from the data is replaced.
    Duration = o.AnimController->GetAnimLeng(name);
    _Routine = DelayCheckDamage(50);
  }
  SkillTrace::UltimateStart(o, static_cast<int>(o.UltimateType), IsMelee());
}

void UltimateAction::ProjectileStep() {
  if (isSpawnProjectile) return;
  const UltimateDataItem* data = Data();
  if (!data || data->Projectiles.empty()) return;
  // Only the first entry of the list is spawned. isSpawnProjectile is set even when
  // SpawnProjectile gives up for want of a template, so a failed spawn is not tried again every
  // tick.
  const PrefabInfor& first = data->Projectiles[0];
  if (ultimateRunTime <= first.timeCreate) return;
  Owner->LastTimeUltimtate = Now();
  SpawnProjectile(first);
  isSpawnProjectile = true;
  Owner->IsBlock = true;
}

// The offset is written for a fighter facing right. From (5, 2), an offset of (1.2, 0.8) gives
// (6.2, 2.8), or (3.8, 2.8) when facing left.
eng::Vec3 UltimateAction::CalculatorSpawnPosition(eng::Vec3 offset) const {
  eng::Vec3 p = Owner->GetTransform().Position();
  return {p.x + (Owner->IsFacingLeft ? -offset.x : offset.x), p.y + offset.y, 0};
}

void UltimateAction::SpawnProjectile(const PrefabInfor& infor) {
  BaseEnemy& o = *Owner;
  auto* refs = GameReferences::Instance;
  const eng::ObjectTemplate* prefab = refs ? refs->FindSkill(infor.Prefab) : nullptr;
  if (!prefab || !GamePool::ObjPool) return;
  eng::Vec3 at = CalculatorSpawnPosition(infor.Offset);
  eng::GameObject* obj = GamePool::ObjPool->Spawn(*prefab, at);
  if (!obj) return;
  auto* skill = obj->GetComponent<BaseSkill>();
  eng::Transform& t = obj->GetTransform();
  t.SetPosition(at);
  GameHelper::OrderByY(t);
  t.SetLocalScale({o.IsFacingLeft ? -1.f : 1.f, 1, 1});
  // Kept as a pooled reference rather than a pointer, since the object may go back to the pool
  // before the ultimate ends; ClearEffect skips those that resolve to null.
  if (!infor.IsAutoDestroy && auraFxCount < auraFxSpawn.size())
    auraFxSpawn[auraFxCount++] = GamePool::ObjPool->RefOf(obj);
  SkillTrace::Spawned(*obj, &o, at);
  if (!skill) return;
  // Without a timing meter on screen every big move is a full-power one.
  skill->Power = SkillSeams::PowerBarFill ? SkillSeams::PowerBarFill() : 1.f;
  auto* gc = GameController::Instance;
  eng::Vec3 pos = t.Position();
  eng::Vec3 direct;
  // An AI fighter aims at the player. The player aims at the level's own target if there is one,
  // else 1 unit above the nearest enemy's position, else slantwise down the way it faces.
  if (o.IsAI) {
    if (gc) skill->TargetMask = gc->playerLayerMask;
    PlayerController* player = PlayerController::Of(gc);
    direct = player ? player->GetTransform().Position() - pos
                    : eng::Vec3{o.IsFacingLeft ? -1.f : 1.f, 0, 0};
  } else {
    eng::Vec3 target;
    if (SkillSeams::IsBigBallLevel()) {
      o.SetFacingRight();
      direct = SkillSeams::TargetOfUltimate && SkillSeams::TargetOfUltimate(target)
                   ? target - pos
                   : eng::Vec3{1, 0, 0};
    } else if (BaseEnemy* near = o.GetNearestEnemy()) {
      direct = near->GetTransform().Position() + eng::Vec3{0, 1, 0} - pos;
    } else {
      direct = o.IsFacingLeft ? eng::Vec3{-1, -1, 0} : eng::Vec3{1, -1, 0};
    }
    if (gc) skill->TargetMask = gc->enemyLayerMask;
  }
  skill->SetDirect(direct);
  skill->StartSkill(&o);
}

void UltimateAction::EndUltimate(bool isCut) {
  BaseEnemy& o = *Owner;
  if (auto* cam = Camera(); cam && !o.IsAI) cam->StopConstantShake();
  // A break before StartUltimate has run comes here with IsRunning false, and then no end is
  // traced for a move that never began.
  bool wasRunning = IsRunning;
  ClearEffect();
  if (IsMelee()) o.AnimController->SetGhostTrail(false);
  o.IsMove = false;
  o.AnimController->PlayLoop(o.anim.idle);
  o.characterState = CharacterState::Idle;
  IsRunning = false;
  if (wasRunning) SkillTrace::UltimateEnd(o, isCut);
  // Its blow took the power it was frozen at; the meter runs again for the next try, or a badly
  // timed first try would leave every later one as weak and the ball unbreakable.
  if (!o.IsAI && SkillSeams::IsBigBallLevel() && SkillSeams::PowerBarRestart)
    SkillSeams::PowerBarRestart();
}

// Called from OnHit as well as EndUltimate. A repeated call finds IsShow false and auraFxCount 0,
// so it merely writes the state again.
void UltimateAction::ClearEffect() {
  BaseEnemy& o = *Owner;
  if (!o.IsAI && IsShow) {
    SkillDirector::ShowUltimateBlack(false);
    IsShow = false;
  }
  o.characterState = NextStateWhenFinish;
  for (std::size_t i = 0; i < auraFxCount; ++i) {
    if (eng::GameObject* fx = auraFxSpawn[i].Get()) {
      // A skill object takes itself away through RemoveSkill; one without that component is handed
      // straight back to the pool.
      if (auto* skill = fx->GetComponent<BaseSkill>())
        skill->RemoveSkill();
      else if (GamePool::ObjPool)
        GamePool::ObjPool->Despawn(fx);
    }
  }
  auraFxCount = 0;
}

}  // namespace torvik
