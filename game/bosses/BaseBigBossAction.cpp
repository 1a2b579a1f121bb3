/*
 * Gives a boss's tasks their shared helpers: the boss they act on, its distance to the target,
 * weighted picks for a list of possible actions, and animation starts that return a length to wait
 * out. OnAwake fetches the boss that the other helpers dereference without a check, so an override
 * must call it first. A missing target, HP pool or animator is tolerated.
 */
#include "game/bosses/BaseBigBossAction.h"

#include <cmath>

#include "engine/platform/Random.h"
#include "engine/scene/Transform.h"
#include "engine/trace/Trace.h"
#include "game/bosses/BaseBigBoss.h"
#include "game/bosses/BigBossAnimController.h"
#include "game/bosses/BossHp.h"

namespace torvik {

void BaseBigBossAction::OnAwake() { Owner = Task::Owner<BaseBigBoss>(); }

float BaseBigBossAction::DeltaTime() const { return Owner->DeltaTime(); }
double BaseBigBossAction::Now() const { return Owner->Now(); }
BaseCharacter* BaseBigBossAction::Target() const { return Owner->Target; }

// Both limits are strict: with a range of 2, a target 1.9 away in x and 0.4 in y gives false, but
// 0.5 in y gives true. Without a target there is nothing to walk to, so the answer is false.
bool BaseBigBossAction::CheckNeedMoveToTarget(float AttackRange) const {
  if (!Owner->Target) return false;
  const eng::Vec3 t = Owner->Target->GetTransform().Position();
  const eng::Vec3 p = Owner->GetTransform().Position();
  return !(std::fabs(t.x - p.x) < AttackRange && std::fabs(t.y - p.y) < 0.5f);
}

float BaseBigBossAction::GetXDistance() const {
  if (!Owner->Target) return 0;
  return std::fabs(Owner->GetTransform().Position().x - Owner->Target->GetTransform().Position().x);
}

bool BaseBigBossAction::CanAttackFromADistance() const {
  if (!Owner->Target) return false;
  return std::fabs(Owner->GetTransform().Position().y -
                   Owner->Target->GetTransform().Position().y) < 0.3f;
}

// GetXDistance gives 0 without a target, so that case fails the first test. A target 6 away in x
// and 0.2 in y gives true, one 0.4 off in y false.
bool BaseBigBossAction::NeedMove() const { return GetXDistance() >= 5 && CanAttackFromADistance(); }

// Strictly below a third: with a maximum of 90, 29 adds the action and 30 does not.
void BaseBigBossAction::AddKiUp() {
  if (Owner->BossHp && Owner->BossHp->CurKi < Owner->BossHp->MaxKi / 3)
    listActionCanDo.push_back(CharacterState::KiUp);
}

// The time test comes first, so no random number is drawn until more than `maxTime` has passed
// since the last combo.
void BaseBigBossAction::AddComboAttack(int percent, float maxTime) {
  if (Now() - Owner->LastTimeCombo > maxTime && eng::Random::Global().Percent() <= percent)
    listActionCanDo.push_back(CharacterState::AttackCombo);
}

void BaseBigBossAction::AddNormalSkill(int percent, float maxTime) {
  if (Now() - Owner->LastTimeNormalSkill > maxTime && eng::Random::Global().Percent() <= percent)
    listActionCanDo.push_back(CharacterState::NormalSkill);
}

void BaseBigBossAction::TraceAttack(const char* kind) const {
  auto& tr = eng::Trace::Global();
  if (tr.IsOn())
    tr.Event("big_boss_attack", {{"type", static_cast<int>(Owner->Type)}, {"kind", kind}});
}

// Clearing the flag uses the blow up here; left set, it would make BigBossHit react to it once the
// attack is over.
void BaseBigBossAction::FlinchAndAttackOn() const {
  if (!Owner->isTakeDam) return;
  if (Owner->AnimController) Owner->AnimController->RunTakeDamAnim();
  Owner->isTakeDam = false;
}

float BaseBigBossAction::PlayOnce(std::string_view name) const {
  BigBossAnimController* ac = Owner->AnimController;
  if (!ac) return 0;
  ac->PlayOnce(name);
  return ac->Length(name);
}

// The attack is traced even for a boss without an animator, whose precast lasts 0.
float BaseBigBossAction::BeginPrecast(const char* kind) const {
  BigBossAnimController* ac = Owner->AnimController;
  const float length = ac ? PlayOnce(ac->Precast) : 0;
  TraceAttack(kind);
  return length;
}

float BaseBigBossAction::LoopCast() const {
  BigBossAnimController* ac = Owner->AnimController;
  if (!ac) return 0;
  ac->PlayLoop(ac->SkillCastLoop);
  return ac->Length(ac->SkillCastLoop);
}

}  // namespace torvik
